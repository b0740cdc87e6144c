/*
 * Gathers the game's registration functions, one per area, behind a single call. A new area needs
 * its call added here. The scene fuzz target makes this call after registering the engine's types
 * and before it loads a file that may name them.
 */
#include "game/game_types.hpp"

#include "game/level/level_types.hpp"
#include "game/menus/level_selection_types.hpp"
#include "game/menus/main_menu_types.hpp"
#include "game/menus/menus_types.hpp"
#include "game/race/presentation_types.hpp"
#include "game/race/race_types.hpp"
#include "game/services/promo_services_types.hpp"
#include "game/services/rewards_services_types.hpp"
#include "game/services/services_types.hpp"
#include "game/ui/ui_behaviour_types.hpp"

namespace game {

void registerGameTypes() {
    registerRaceTypes();
    registerPresentationTypes();
    registerServicesTypes();
    registerPromoServicesTypes();
    registerLevelTypes();
    registerRewardServicesTypes();
    registerUiBehaviourTypes();
    registerMenusTypes();
    registerLevelSelectionTypes();
    registerMainMenuTypes();
}

}  // namespace game
