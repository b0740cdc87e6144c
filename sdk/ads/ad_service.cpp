/*
 * Runs the game's ads from request to reward. start() creates one service object that survives
 * scene changes, and initialize() loads settings, race count and house ads. Show requests are
 * checked against placement, policy or allowance, then openFullScreen() and closeFullScreen()
 * switch the overlay, the sound and showing_, which allows one full-screen ad at a time. update()
 * advances loading and playing videos. Whoever changes something the banner depends on calls
 * refreshBanner(), which works out its visibility afresh.
 */
#include "sdk/ads/ad_service.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/scene_manager.hpp"
#include "sdk/ads/ad_overlay.hpp"

namespace sdk {
namespace {

// Set in awake() and cleared in onDestroy(), so it is null while no service exists.
AdService* gInstance = nullptr;
constexpr const char* kRacesKey = "AdService.racesFinished";

void note(const std::string& text) { engine::log::info("Ad service: " + text); }

}  // namespace

AdService* AdService::instance() { return gInstance; }

// Relies on addComponent() running awake() at once, since that sets the gInstance used below. A
// later call creates nothing and just passes on the new consent.
AdService& AdService::start(engine::World& world, bool consent) {
    if (!gInstance) {
        engine::GameObject& object = world.createObject("AdService");
        world.dontDestroyOnLoad(object);
        object.addComponent<AdService>();
    }
    gInstance->initialize(consent);
    return *gInstance;
}

void AdService::awake() {
    gInstance = this;
    overlay_ = &gameObject().addComponent<AdOverlay>();
    // A loaded scene tells the policy that any race has been left, which also lets the banner
    // return.
    if (auto* scenes = engine::SceneManager::current())
        sceneListener_ = scenes->onSceneLoaded([this](const std::string&) {
            policy_.raceLeft();
            refreshBanner();
        });
}

void AdService::onDestroy() {
    // The listener captured this, so it has to go before the object does.
    if (auto* scenes = engine::SceneManager::current(); scenes && sceneListener_)
        scenes->removeListener(sceneListener_);
    if (gInstance == this) gInstance = nullptr;
}

void AdService::initialize(bool consent) {
    // Consent is taken over on each call; everything after the next check happens once.
    consent_ = consent;
    if (initialized_) return;
    if (auto loaded = loadAdConfig()) {
        config_ = std::move(*loaded);
    } else {
        // The default config has no placements, so requests find none and are declined.
        // initialized_ is still set below, so loading is not tried again.
        engine::log::warning("Ad service runs without placements: " + loaded.error());
    }
    // A negative stored count is treated as 0.
    policy_.setRacesFinished(std::max(0, engine::Preferences::instance().getInt(kRacesKey, 0)));
    if (!config_.houseAds.empty()) {
        if (auto ads = loadHouseAds(config_.houseAds, config_.storePage))
            houseAds_ = std::move(*ads);
        else
            engine::log::warning("Ad service has no ads to show: " + ads.error());
    }
    initialized_ = true;
    engine::log::info(std::string("Ad service started (consent: ") + (consent ? "yes" : "no") +
                      ")");
}

void AdService::showInterstitial(int sequence) {
    const AdPlacement* placement = config_.placement(sequence);
    if (!placement) {
        note("no placement " + std::to_string(sequence));
        return;
    }
    if (showing_ != Showing::Nothing) {
        note("interstitial declined, an ad is up");
        return;
    }
    // Unscaled time keeps running while the game is paused, so the spacing between interstitials
    // is measured in real seconds.
    const double now = world().time().unscaledTime;
    if (auto why = policy_.decline(config_, *placement, now)) {
        note("interstitial declined for placement " + std::to_string(sequence) + ": " + *why);
        return;
    }
    // Recorded before the ad opens, so the policy measures the next request against this moment.
    policy_.shown(now);
    openFullScreen(Showing::Interstitial);
}

void AdService::showRewardedVideo(int sequence) {
    auto ready = std::find(loaded_.begin(), loaded_.end(), sequence);
    if (ready == loaded_.end()) {
        note("no rewarded video ready for placement " + std::to_string(sequence));
        return;
    }
    // An empty optional does not equal 0, so a placement without a count passes; just a known
    // count of 0 declines.
    if (rewardedVideosLeftToday(sequence) == 0) {
        note("rewarded video declined for placement " + std::to_string(sequence) +
             ": none left today");
        return;
    }
    if (showing_ != Showing::Nothing) return;
    // Showing uses up the loaded video, even if it is closed early, and another needs a new
    // request. The daily allowance is charged later, in finishVideo().
    loaded_.erase(ready);
    videoSequence_ = sequence;
    videoLeft_ = config_.rewardedVideoSeconds;
    openFullScreen(Showing::RewardedVideo);
}

AdService::BannerView AdService::createDefaultBanner() { return nextBanner_++; }

void AdService::showBanner(int sequence, BannerView view) {
    // The number 0 stands for no banner. Other views are not told apart: they all control the one
    // strip of the overlay.
    if (view == 0) return;
    const AdPlacement* placement = config_.placement(sequence);
    if (!placement || !placement->banner) {
        note("no banner for placement " + std::to_string(sequence));
        return;
    }
    bannerRequested_ = true;
    overlay_->setBannerAd(nextHouseAd(bannerTurn_));
    refreshBanner();
}

void AdService::hideBanner(BannerView view) {
    if (view == 0) return;
    bannerRequested_ = false;
    refreshBanner();
}

// Repeated requests are harmless: a video that is ready or still loading for this placement is not
// queued again. An accepted one waits in loading_ until update() moves it to loaded_.
void AdService::requestRewardedVideo(int sequence) {
    if (isRewardedVideoAvailable(sequence)) return;
    for (auto& [s, left] : loading_)
        if (s == sequence) return;
    const AdPlacement* placement = config_.placement(sequence);
    if (!placement || !placement->rewardedVideo) return;
    if (rewardedVideosLeftToday(sequence) == 0) {
        note("no rewarded video loaded for placement " + std::to_string(sequence) +
             ": none left today");
        return;
    }
    loading_.emplace_back(sequence, config_.rewardedVideoLoadSeconds);
}

bool AdService::isRewardedVideoAvailable(int sequence) const {
    return rewardedVideosLeftToday(sequence) != 0 &&
           std::find(loaded_.begin(), loaded_.end(), sequence) != loaded_.end();
}

// Empty for an unknown placement, and otherwise whatever the allowance reports. Callers compare
// with 0 and so must not read empty as none left.
std::optional<int> AdService::rewardedVideosLeftToday(int sequence) const {
    const AdPlacement* placement = config_.placement(sequence);
    return placement ? allowance_.left(*placement) : std::nullopt;
}

// The returned id is the one to give to removeRewardedVideoHandler().
int AdService::onRewardedVideoCompleted(std::function<void()> handler) {
    handlers_.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void AdService::removeRewardedVideoHandler(int id) {
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

void AdService::raceStarted() {
    policy_.raceStarted();
    refreshBanner();
}

void AdService::raceFinished() {
    const int before = policy_.racesFinished();
    policy_.raceFinished();
    // The policy decides whether a finish counts, so the store is written just when the total has
    // moved.
    if (policy_.racesFinished() != before) {
        auto& store = engine::Preferences::instance();
        store.setInt(kRacesKey, policy_.racesFinished());
        store.save();  // a failed write is logged by the store
    }
    refreshBanner();
}

bool AdService::bannerShown() const {
    const bool raceRunning =
        policy_.raceRunning() && world().time().timeScale > 0.0f;  // a paused race shows it
    // Wanted, not covered by a full-screen ad and not over a running race: all three must hold.
    // With a time scale of 0 a race does not count as running.
    return bannerRequested_ && showing_ == Showing::Nothing && !raceRunning;
}

void AdService::update() {
    // Loading and playing run in real time: an ad plays on over a paused game.
    const float dt = world().time().unscaledDeltaTime;
    // A load of 1 s with frames of 0.4 s leaves 0.6, 0.2 and then -0.2, so the video is ready on
    // the third update.
    for (auto& entry : loading_) entry.second -= dt;
    for (auto it = loading_.begin(); it != loading_.end();) {
        if (it->second <= 0.0f) {
            loaded_.push_back(it->first);
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
    // A scene that starts under the ad lifts the game's audio pause; the ad keeps it.
    if (showing_ != Showing::Nothing && !world().audioPaused()) world().setAudioPaused(true);
    if (showing_ == Showing::RewardedVideo) {
        // Held at 0, so a long last frame cannot show a negative countdown.
        videoLeft_ = std::max(0.0f, videoLeft_ - dt);
        overlay_->setCountdown(videoLeft_);
        if (videoLeft_ <= 0.0f) finishVideo();
    }
    refreshBanner();  // the game's time may have stopped or started
}

void AdService::openFullScreen(Showing what) {
    // Set first, because refreshBanner() below reads it to take the banner away.
    showing_ = what;
    overlay_->showFullScreen(nextHouseAd(fullScreenTurn_), what == Showing::RewardedVideo);
    // Has to follow showFullScreen(), which blanks the countdown text.
    if (what == Showing::RewardedVideo) overlay_->setCountdown(videoLeft_);
    world().setAudioPaused(true);
    refreshBanner();
}

void AdService::closeFullScreen() {
    showing_ = Showing::Nothing;
    overlay_->hideFullScreen();
    // The game's own pause stops its time along with its sound, and outlasts the ad.
    if (world().time().timeScale > 0.0f) world().setAudioPaused(false);
    refreshBanner();
}

void AdService::finishVideo() {
    if (const AdPlacement* placement = config_.placement(videoSequence_))
        allowance_.watched(*placement);
    // Closed before the handlers run, so a handler finds no ad up and may open the next one.
    closeFullScreen();
    note("rewarded video watched to the end");
    // Runs over a copy, because a handler may add or remove handlers, which would invalidate the
    // iteration over the member.
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler();
}

// The early way out: it neither charges the allowance nor calls the handlers. With no ad up it
// does nothing.
void AdService::close() {
    if (showing_ == Showing::Nothing) return;
    if (showing_ == Showing::RewardedVideo) note("rewarded video closed early, no reward");
    videoLeft_ = 0.0f;
    closeFullScreen();
}

void AdService::refreshBanner() {
    if (overlay_) overlay_->setBannerVisible(bannerShown());
}

const HouseAd* AdService::nextHouseAd(size_t& turn) {
    if (houseAds_.empty()) return nullptr;
    // The counter belongs to the caller, so full-screen ads and banner rotate independently. With
    // three ads the turns give 0, 1, 2 and then 0 again.
    return &houseAds_[turn++ % houseAds_.size()];
}

}  // namespace sdk
