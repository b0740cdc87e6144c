/*
 * On awake, hands the scene's consent value to a new service; one already running keeps its own.
 */
#include "sdk/ads/ad_service_auto_start.hpp"

#include "engine/core/world.hpp"
#include "sdk/ads/ad_service.hpp"

namespace sdk {

void AdServiceAutoStart::awake() {
    if (!AdService::instance()) AdService::start(world(), consent);
}

}  // namespace sdk
