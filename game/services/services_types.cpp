/*
 * Registers the analytics component by name alone, because PyrelAnalytics has no fields to fill.
 */
#include "game/services/services_types.hpp"

#include "engine/io/type_registry.hpp"
#include "game/services/pyrel_analytics.hpp"

namespace game {

void registerServicesTypes() {
    engine::TypeRegistry::instance().component<PyrelAnalytics>("PyrelAnalytics");
}

}  // namespace game
