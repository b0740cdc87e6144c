/*
 * Starts the ad service from the saved consent answer, unless a service already exists or the
 * consent dialog is in the world.
 */
#include "game/menus/stored_consent.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "game/menus/zorv_consent_script.hpp"
#include "sdk/ads/ad_service.hpp"

namespace game {

void startAdsFromStoredConsent(engine::World& world) {
    if (sdk::AdService::instance() || world.findObjectOfType<Zorv_ConsentScript>()) return;
    // The fallback of 0 makes a missing answer and a stored 0 count alike.
    if (engine::Preferences::instance().getInt(Zorv_ConsentScript::kFirstTimeKey, 0) == 0) {
        engine::log::info("No consent stored: the ad service stays off");
        return;
    }
    sdk::AdService::start(world, true);
}

}  // namespace game
