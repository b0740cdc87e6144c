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
    // The race's start and finish, from which the service paces its ads (none for a new player's
    // first races, the banner out of a running race's way).
    static void RaceStarted();
    static void RaceFinished();

    static inline sdk::AdService::BannerView bannerView = 0;  // made on the first banner request
};
