#pragma once
// Every advertisement request of the game goes through here to the ad service.
#include <string>

#include "sdk/ads/ad_service.hpp"

class Zorv_AdsManager {
public:
    static void ShowInterstitial(int sequenceID, const std::string& SceneName);
    static void ShowRewardedVideo(int sequenceID, const std::string& SceneName);
    static void ShowBanner(int sequenceID, const std::string& SceneName);
    static void HideBanner();

    static inline sdk::AdService::BannerView bannerView = 0;  // made on the first banner request
};
