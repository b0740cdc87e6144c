/*
 * Turns towards the current position of lookAtPoint; while that is null, the rotation stays as it
 * is.
 */
#include "game/race/look_at.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void LookAt::update() {
    if (lookAtPoint) transform().lookAt(lookAtPoint->transform().position(), {0.0f, 1.0f, 0.0f});
}

}  // namespace game
