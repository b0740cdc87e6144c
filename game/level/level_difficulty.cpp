/*
 * Copies the level's reaction delays onto the AI managers found in the world, replacing the values
 * they held.
 */
#include "game/level/level_difficulty.hpp"

#include "engine/core/world.hpp"
#include "game/race/ai_manager.hpp"

namespace game {

void LevelDifficulty::awake() {
    for (AIManager* ai : world().findObjectsOfType<AIManager>(true)) {
        ai->minActionDelay = aiMinActionDelay;
        ai->maxActionDelay = aiMaxActionDelay;
    }
}

}  // namespace game
