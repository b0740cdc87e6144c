/*
 * Lets a computer runner react late: while an action is armed during play, update draws one random
 * delay, adds up frame time and then calls PerformAction, clearing the flags first.
 */
#include "game/race/ai_manager.hpp"

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "game/state/game_manager.hpp"

namespace game {

void AIManager::awake() { runnerStartUp(); }

void AIManager::update() {
    if (GameManager::Instance().playTime && doAction && !isExit) {
        if (!initializeDelay) {
            initializeDelay = true;
            randomDelay = engine::Random::range(minActionDelay, maxActionDelay);
        }
        actionDelay += world().time().deltaTime;
        // With None the time keeps adding up, so an action set later may start at once.
        if (actionDelay >= randomDelay && playerAction != PlayerActions::None) {
            doAction = false;
            initializeDelay = false;
            inAction = true;
            actionDelay = 0.0f;
            PerformAction();
        }
    }
    CheckGround();
    SetPlayerPosition();
    SetPlayerRotation();
    CheckDistance();
}

void AIManager::fixedUpdate() {
    ApplyGravity();
    LocoMotions();
}

}  // namespace game
