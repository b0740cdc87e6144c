/*
 * Switching one rotation delay on clears the other; switching it off changes nothing.
 */
#include "game/ui/rotation_properties.hpp"

namespace game {

void RotationProperties::OnFixChange() {
    if (fixRotationDelay) randomRotationDelay = false;
}

void RotationProperties::OnRandomChange() {
    if (randomRotationDelay) fixRotationDelay = false;
}

}  // namespace game
