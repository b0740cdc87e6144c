#include "game/game_types.hpp"

#include "game/race/presentation_types.hpp"
#include "game/race/race_types.hpp"

namespace game {

void registerGameTypes() {
    registerRaceTypes();
    registerPresentationTypes();
}

}  // namespace game
