/*
 * Forwards the game's ad requests and race signals to the ad service, which is looked up anew on
 * each call. Without a service a request is dropped, with a warning held back once the current
 * scene has had one. SessionAd stops interstitials and banners but not rewarded videos, hiding or
 * race signals. One banner handle is created on demand and reused.
 */
#include "game/services/zorv_ads_manager.hpp"

#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/io/scene_manager.hpp"
#include "game/state/game_manager.hpp"

namespace {

// Whether this scene has said so already: a player who refused the ads would otherwise see the
// warning at every race start and finish.
struct MissingServiceNote {
    engine::SceneManager* manager = nullptr;  // whose scene loads clear `said`
    bool said = false;
};
MissingServiceNote gNote;

// Forgets the manager with it, so a later one at the same address listens anew.
struct ManagerGone {
    ~ManagerGone() { gNote = {}; }
};

bool saidInThisScene() {
    engine::SceneManager* scenes = engine::SceneManager::current();
    // With no scene manager nothing is remembered, so every call warns.
    if (!scenes) return false;
    if (scenes != gNote.manager) {
        gNote = {scenes, false};
        // Registered once per manager. Copies of the callback share one ManagerGone, so the note
        // is reset when the last copy goes, not when a temporary one does.
        scenes->onSceneLoaded(
            [gone = std::make_shared<ManagerGone>()](const std::string&) { gNote.said = false; });
    }
    // Returns the old value while setting the flag: false on a scene's first call, true until the
    // next load.
    return std::exchange(gNote.said, true);
}

sdk::AdService* service() {
    sdk::AdService* instance = sdk::AdService::instance();
    if (!instance && !saidInThisScene()) engine::log::warning("Medrix Ads Instance Not Found !");
    return instance;
}

std::string describe(int sequenceID, const std::string& sceneName) {
    return "Sequence ID : " + std::to_string(sequenceID) + " | Scene : " + sceneName;
}

}  // namespace

void Zorv_AdsManager::ShowInterstitial(int sequenceID, const std::string& SceneName) {
    sdk::AdService* ads = service();
    if (!ads || GameManager::Instance().SessionAd) return;
    engine::log::info("Show Ad Called ----------> " + describe(sequenceID, SceneName));
    ads->showInterstitial(sequenceID);
}

void Zorv_AdsManager::ShowRewardedVideo(int sequenceID, const std::string& SceneName) {
    sdk::AdService* ads = service();
    if (!ads) return;
    engine::log::info("Show Ad Called ----------> " + describe(sequenceID, SceneName));
    ads->showRewardedVideo(sequenceID);
}

void Zorv_AdsManager::ShowBanner(int sequenceID, const std::string& SceneName) {
    sdk::AdService* ads = service();
    if (!ads || GameManager::Instance().SessionAd) return;
    engine::log::info("Show Banner Called ----------> " + describe(sequenceID, SceneName));
    // 0 means no banner yet; a later show reuses the handle, even after HideBanner.
    if (bannerView == 0) bannerView = ads->createDefaultBanner();
    ads->showBanner(sequenceID, bannerView);
}

void Zorv_AdsManager::HideBanner() {
    sdk::AdService* ads = service();
    if (!ads) return;
    engine::log::info("Hide Banner Called ---------->");
    // Hiding before any banner was made only logs.
    if (bannerView != 0) ads->hideBanner(bannerView);
}

void Zorv_AdsManager::RaceStarted() {
    if (sdk::AdService* ads = service()) ads->raceStarted();
}

void Zorv_AdsManager::RaceFinished() {
    if (sdk::AdService* ads = service()) ads->raceFinished();
}
