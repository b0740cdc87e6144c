#pragma once
// The ad service's settings, from assets/config/ads.json.
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace sdk {

struct AdPlacement {
    int sequence = 0;            // the number the game asks for
    std::string name;            // for the log
    bool interstitial = true;    // offers full-screen interstitials
    bool rewardedVideo = false;  // offers rewarded videos
    bool banner = false;         // offers the banner
    int dailyVideos = 0;         // rewarded videos a player may watch a day; 0: no cap
};

struct AdConfig {
    std::vector<AdPlacement> placements;
    int interstitialFreeRaces = 2;          // races a new player finishes before any interstitial
    float interstitialSpacing = 60.0f;      // real seconds at least between two interstitials
    int interstitialsPerRace = 1;           // at most this many from a race's start to its results
    float rewardedVideoSeconds = 5.0f;      // how long a rewarded video plays
    float rewardedVideoLoadSeconds = 1.0f;  // how long loading one takes
    std::string rateUsLink;                 // where "rate us" leads
    std::string moreAppsLink;               // where "more apps" leads
    std::string houseAds;                   // cross-promotion account whose games the ads show
    std::string storePage;                  // store page of a package id: this + the id

    const AdPlacement* placement(int sequence) const;
};

tl::expected<AdConfig, std::string> loadAdConfig(const std::string& assetPath = "config/ads.json");

}  // namespace sdk
