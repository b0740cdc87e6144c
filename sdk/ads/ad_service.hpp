#pragma once
// The local ad-mediation service: a service object that survives scene loads, shows interstitials
// and rewarded videos as full-screen overlays the player closes, and a banner strip at the bottom.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "sdk/ads/ad_config.hpp"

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

    void initialize(bool consent);               // reads the configuration
    void showInterstitial(int sequence);         // declined (and logged) while capped
    void showRewardedVideo(int sequence);        // only a loaded video plays
    BannerView createDefaultBanner();            // the default size and place: a strip at the bottom
    void showBanner(int sequence, BannerView view);
    void hideBanner(BannerView view);
    void requestRewardedVideo(int sequence);     // starts loading one
    bool isRewardedVideoAvailable(int sequence) const;
    int onRewardedVideoCompleted(std::function<void()> handler);  // watched to the end
    void removeRewardedVideoHandler(int id);
    const std::string& rateUsLink() const { return config_.rateUsLink; }
    const std::string& moreAppsLink() const { return config_.moreAppsLink; }

    // --- what shows, for the overlay, tests and scripts ---
    enum class Showing { Nothing, Interstitial, RewardedVideo };
    Showing showing() const { return showing_; }
    bool bannerShown() const { return bannerShown_; }
    float videoTimeLeft() const { return videoLeft_; }
    void close();  // the overlay's close control; a video closed early pays nothing
    bool consent() const { return consent_; }
    const AdConfig& config() const { return config_; }

private:
    void finishVideo();

    AdConfig config_;
    bool initialized_ = false;
    bool consent_ = false;
    Showing showing_ = Showing::Nothing;
    bool bannerShown_ = false;
    int bannerSequence_ = -1;
    BannerView nextBanner_ = 1;
    float videoLeft_ = 0.0f;
    double lastInterstitial_ = -1e9;
    bool raceSceneSeen_ = false;
    int sceneListener_ = 0;
    std::vector<std::pair<int, float>> loading_;  // rewarded videos loading: sequence, time left
    std::vector<int> loaded_;                      // rewarded videos ready
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextHandler_ = 1;
    AdOverlay* overlay_ = nullptr;
};

}  // namespace sdk
