#include "sdk/ads/ad_service.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_manager.hpp"
#include "sdk/ads/ad_overlay.hpp"

namespace sdk {
namespace {
AdService* gInstance = nullptr;
}

AdService* AdService::instance() { return gInstance; }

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
    if (auto* scenes = engine::SceneManager::current())
        sceneListener_ = scenes->onSceneLoaded([this](const std::string& name) {
            if (name == config_.firstRaceScene) raceSceneSeen_ = true;
        });
}

void AdService::onDestroy() {
    if (auto* scenes = engine::SceneManager::current(); scenes && sceneListener_) scenes->removeListener(sceneListener_);
    if (gInstance == this) gInstance = nullptr;
}

void AdService::initialize(bool consent) {
    consent_ = consent;
    if (initialized_) return;
    auto loaded = loadAdConfig();
    if (!loaded) {
        engine::log::warning("Ad service runs without placements: " + loaded.error());
    } else {
        config_ = std::move(*loaded);
    }
    if (world().scene().name() == config_.firstRaceScene) raceSceneSeen_ = true;
    initialized_ = true;
    engine::log::info(std::string("Ad service started (consent: ") + (consent ? "yes" : "no") + ")");
}

void AdService::showInterstitial(int sequence) {
    const AdPlacement* placement = config_.placement(sequence);
    if (!placement || !placement->interstitial) {
        engine::log::info("Ad service: no interstitial for placement " + std::to_string(sequence));
        return;
    }
    if (!raceSceneSeen_) {
        engine::log::info("Ad service: interstitial declined, no race played yet");
        return;
    }
    const double now = world().time().unscaledTime;
    if (now - lastInterstitial_ < config_.interstitialCooldown) {
        engine::log::info("Ad service: interstitial declined, the last one was " +
                          std::to_string(static_cast<int>(now - lastInterstitial_)) + " s ago");
        return;
    }
    if (showing_ != Showing::Nothing) return;
    lastInterstitial_ = now;
    showing_ = Showing::Interstitial;
    overlay_->showFullScreen(placement->name, false);
}

void AdService::showRewardedVideo(int sequence) {
    auto ready = std::find(loaded_.begin(), loaded_.end(), sequence);
    if (ready == loaded_.end()) {
        engine::log::info("Ad service: no rewarded video ready for placement " + std::to_string(sequence));
        return;
    }
    if (showing_ != Showing::Nothing) return;
    loaded_.erase(ready);
    showing_ = Showing::RewardedVideo;
    videoLeft_ = config_.rewardedVideoSeconds;
    const AdPlacement* placement = config_.placement(sequence);
    overlay_->showFullScreen(placement ? placement->name : "Rewarded Video", true);
}

AdService::BannerView AdService::createDefaultBanner() { return nextBanner_++; }

void AdService::showBanner(int sequence, BannerView view) {
    if (view == 0) return;
    const AdPlacement* placement = config_.placement(sequence);
    if (!placement || !placement->banner) {
        engine::log::info("Ad service: no banner for placement " + std::to_string(sequence));
        return;
    }
    bannerShown_ = true;
    bannerSequence_ = sequence;
    overlay_->showBanner(placement->name);
}

void AdService::hideBanner(BannerView view) {
    if (view == 0) return;
    bannerShown_ = false;
    overlay_->hideBanner();
}

void AdService::requestRewardedVideo(int sequence) {
    if (isRewardedVideoAvailable(sequence)) return;
    for (auto& [s, left] : loading_)
        if (s == sequence) return;
    const AdPlacement* placement = config_.placement(sequence);
    if (!placement || !placement->rewardedVideo) return;
    loading_.emplace_back(sequence, config_.rewardedVideoLoadSeconds);
}

bool AdService::isRewardedVideoAvailable(int sequence) const {
    return std::find(loaded_.begin(), loaded_.end(), sequence) != loaded_.end();
}

int AdService::onRewardedVideoCompleted(std::function<void()> handler) {
    handlers_.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void AdService::removeRewardedVideoHandler(int id) {
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

void AdService::update() {
    // Loading and playing run in real time: an ad plays on over a paused game.
    const float dt = world().time().unscaledDeltaTime;
    for (auto& entry : loading_) entry.second -= dt;
    for (auto it = loading_.begin(); it != loading_.end();) {
        if (it->second <= 0.0f) {
            loaded_.push_back(it->first);
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
    if (showing_ == Showing::RewardedVideo) {
        videoLeft_ = std::max(0.0f, videoLeft_ - dt);
        overlay_->setCountdown(videoLeft_);
        if (videoLeft_ <= 0.0f) finishVideo();
    }
}

void AdService::finishVideo() {
    showing_ = Showing::Nothing;
    overlay_->hideFullScreen();
    engine::log::info("Ad service: rewarded video watched to the end");
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler();
}

void AdService::close() {
    if (showing_ == Showing::Nothing) return;
    if (showing_ == Showing::RewardedVideo) engine::log::info("Ad service: rewarded video closed early, no reward");
    showing_ = Showing::Nothing;
    videoLeft_ = 0.0f;
    overlay_->hideFullScreen();
}

}  // namespace sdk
