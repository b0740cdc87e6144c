/*
 * Makes the auto-start component and its consent flag known to the engine's type registry by
 * string name.
 */
#include "sdk/ads/ads_types.hpp"

#include "engine/io/type_registry.hpp"
#include "sdk/ads/ad_service_auto_start.hpp"

namespace sdk {

void registerAdsTypes() {
    engine::TypeRegistry::instance()
        .component<AdServiceAutoStart>("AdServiceAutoStart")
        .field("consent", &AdServiceAutoStart::consent);
}

}  // namespace sdk
