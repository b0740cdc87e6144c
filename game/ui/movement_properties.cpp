/*
 * Switching one start delay on clears the other; switching it off changes nothing.
 */
#include "game/ui/movement_properties.hpp"

namespace game {

void MovementProperties::OnFixChange() {
    if (fixMoveDelay) randomMoveDelay = false;
}

void MovementProperties::OnRandomChange() {
    if (randomMoveDelay) fixMoveDelay = false;
}

}  // namespace game
