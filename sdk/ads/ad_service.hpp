#pragma once
// The local ad-mediation service: a service object that survives scene loads, shows interstitials
// and rewarded videos as full-screen overlays the player closes, and a banner strip at the bottom.
// It decides what is shown: the interstitial policy (first races, spacing, one a race, placements
// set to show none), the daily cap of a rewarded-video placement, and a banner that steps aside
// for a full-screen ad and for a running race. The game's sound is held while an ad is up.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "sdk/ads/ad_config.hpp"
#include "sdk/ads/house_ads.hpp"
#include "sdk/ads/interstitial_policy.hpp"
#include "sdk/ads/video_allowance.hpp"

namespace sdk {

class AdOverlay;

class AdService : public engine::Component {
public:
    using BannerView = int;  // a banner handle; 0 is none

    static AdService* instance();  // the running service, or null when none was started
    // Creates the service object (kept across scene loads) unless one runs, and starts it.
    static AdService& start(engine::World& world, bool consent);

    void awake() override;
    void onDestroy() override;
    void update() override;

    void initialize(bool consent);         // reads the configuration and the player's races
    void showInterstitial(int sequence);   // declined (and logged) by the policy
    void showRewardedVideo(int sequence);  // only a loaded video plays
    BannerView createDefaultBanner();      // the default size and place: a strip at the bottom
    void showBanner(int sequence, BannerView view);
    void hideBanner(BannerView view);
    void requestRewardedVideo(int sequence);  // starts loading one, unless none is left today
    bool isRewardedVideoAvailable(int sequence) const;
    std::optional<int> rewardedVideosLeftToday(
        int sequence) const;  // nothing: the placement has no cap
    int onRewardedVideoCompleted(std::function<void()> handler);  // watched to the end
    void removeRewardedVideoHandler(int id);
    const std::string& rateUsLink() const { return config_.rateUsLink; }
    const std::string& moreAppsLink() const { return config_.moreAppsLink; }

    // --- the race, as the game reports it ---
    void raceStarted();   // the first tap: the banner steps aside while the race runs
    void raceFinished();  // the finish line: counts toward the first races without interstitials

    // --- what shows, for the overlay, tests and scripts ---
    enum class Showing { Nothing, Interstitial, RewardedVideo };
    Showing showing() const { return showing_; }
    bool bannerShown() const;  // on screen now: asked for, and not in the way of anything
    float videoTimeLeft() const { return videoLeft_; }
    void close();  // the overlay's close control; a video closed early pays nothing
    bool consent() const { return consent_; }
    const AdConfig& config() const { return config_; }
    const std::vector<HouseAd>& houseAds() const { return houseAds_; }
    void setClock(VideoAllowance::Clock clock) { allowance_.setClock(std::move(clock)); }  // tests

private:
    void openFullScreen(Showing what);
    void closeFullScreen();
    void refreshBanner();
    void finishVideo();
    const HouseAd* nextHouseAd(size_t& turn);  // in turn, by the counter of the ad kind

    AdConfig config_;
    bool initialized_ = false;
    bool consent_ = false;
    Showing showing_ = Showing::Nothing;
    int videoSequence_ = -1;
    bool bannerRequested_ = false;
    BannerView nextBanner_ = 1;
    float videoLeft_ = 0.0f;
    InterstitialPolicy policy_;
    VideoAllowance allowance_;
    std::vector<HouseAd> houseAds_;
    size_t fullScreenTurn_ = 0;
    size_t bannerTurn_ = 1;  // a game apart from the full-screen ads and the menu's promotion
    int sceneListener_ = 0;
    std::vector<std::pair<int, float>> loading_;  // rewarded videos loading: sequence, time left
    std::vector<int> loaded_;                     // rewarded videos ready
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextHandler_ = 1;
    AdOverlay* overlay_ = nullptr;
};

}  // namespace sdk
