#include "game/menus/zorv_consent_script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/io/url_opener.hpp"
#include "sdk/ads/ad_service.hpp"

namespace game {

void Zorv_ConsentScript::start() {
    dialog = gameObject().child(0);
    if (engine::Preferences::instance().getInt(kFirstTimeKey, 0) != 0) {
        No();
        return;
    }
    if (dialog) dialog->setActive(true);
}

void Zorv_ConsentScript::Yes() {
    sdk::AdService::start(world(), true);
    auto& preferences = engine::Preferences::instance();
    preferences.setInt(kFirstTimeKey, 1);
    preferences.save();  // a failed write is logged by the store; the player still goes on
    leave();
}

void Zorv_ConsentScript::No() {
    // A player who declines is not reported as consenting; one who accepted on an earlier
    // launch (the dialog skipped) still is.
    const bool acceptedBefore = engine::Preferences::instance().getInt(kFirstTimeKey, 0) != 0;
    sdk::AdService::start(world(), acceptedBefore);
    leave();
}

void Zorv_ConsentScript::openPrivacyPolicy() { engine::openUrl(PrivacyPolicyLink); }

void Zorv_ConsentScript::openTermPolicy() { engine::openUrl(TermConditionsLink); }

void Zorv_ConsentScript::leave() {
    if (dialog) dialog->setActive(false);
    if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(SplashScreen);
}

}  // namespace game
