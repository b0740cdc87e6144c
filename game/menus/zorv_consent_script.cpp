/*
 * Decides at startup whether to ask for consent, then starts the ad service with the answer and
 * loads the scene named by SplashScreen. A stored acceptance skips the question; otherwise the
 * dialog waits for Yes or No, and both end in leave. The policy texts open in a panel over this
 * flow without changing the answer.
 */
#include "game/menus/zorv_consent_script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads/ad_service.hpp"

namespace game {

void Zorv_ConsentScript::start() {
    dialog = gameObject().child(0);
    if (engine::Preferences::instance().getInt(kFirstTimeKey, 0) != 0) {
        // This does not decline: No reads the same stored flag, finds it nonzero and reports
        // consent as true.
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
    // Nothing is stored on a refusal, so the next launch asks again.
    sdk::AdService::start(world(), acceptedBefore);
    leave();
}

void Zorv_ConsentScript::openPrivacyPolicy() { showPolicy("PRIVACY POLICY", PrivacyPolicyLink); }

void Zorv_ConsentScript::openTermPolicy() { showPolicy("TERMS OF USE", TermConditionsLink); }

void Zorv_ConsentScript::closePolicy() {
    if (policyPanel) policyPanel->setActive(false);
}

void Zorv_ConsentScript::showPolicy(const std::string& heading, const std::string& asset) {
    auto text = engine::Assets::readText(asset);
    if (!text) {
        engine::log::warning("Cannot show the policy " + asset + ": " + text.error());
        return;
    }
    if (!policyPanel || !policyText) {
        engine::log::warning("The consent dialog has no policy panel to show " + asset + " in");
        return;
    }
    if (policyTitle) policyTitle->text = heading;
    policyText->text = std::move(*text);
    policyPanel->setActive(true);
    // Without this, a second policy could open at the position where the first was left.
    if (policyScroll) policyScroll->scrollToTop();
}

void Zorv_ConsentScript::leave() {
    if (dialog) dialog->setActive(false);
    if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(SplashScreen);
}

}  // namespace game
