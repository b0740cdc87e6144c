#include "game/level/level_difficulty.hpp"

#include "engine/core/world.hpp"
#include "game/race/ai_manager.hpp"

namespace game {

void LevelDifficulty::awake() {
    for (AIManager* ai : world().findObjectsOfType<AIManager>(true)) {
        ai->minActionDelay = aiMinActionDelay;
        ai->maxActionDelay = aiMaxActionDelay;
        // Both, since the runner may have taken its base speed already.
        if (aiMoveSpeed > 0.0f) ai->moveSpeed = ai->baseMoveSpeed = aiMoveSpeed;
    }
}

}  // namespace game
