#include "game/game_types.hpp"

#include "game/race/race_types.hpp"

namespace game {

void registerGameTypes() { registerRaceTypes(); }

}  // namespace game
