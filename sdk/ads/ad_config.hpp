#pragma once
// The ad service's settings, from assets/config/ads.json.
#include <string>
#include <vector>

#include <tl/expected.hpp>

namespace sdk {

struct AdPlacement {
    int sequence = 0;              // the number the game asks for
    std::string name;              // shown on the overlay
    bool interstitial = true;      // offers full-screen interstitials
    bool rewardedVideo = false;    // offers rewarded videos
    bool banner = false;           // offers the banner
};

struct AdConfig {
    std::vector<AdPlacement> placements;       // sequence numbers 0 to 5
    float interstitialCooldown = 30.0f;        // real seconds between two interstitials
    std::string firstRaceScene = "MyGamePlay"; // no interstitial before this scene has run once
    float rewardedVideoSeconds = 5.0f;         // how long a rewarded video plays
    float rewardedVideoLoadSeconds = 1.0f;     // how long loading one takes
    std::string rateUsLink;                    // where "rate us" leads
    std::string moreAppsLink;                  // where "more apps" leads

    const AdPlacement* placement(int sequence) const;
};

tl::expected<AdConfig, std::string> loadAdConfig(const std::string& assetPath = "config/ads.json");

}  // namespace sdk
