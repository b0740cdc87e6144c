/*
 * Switching one scale delay on clears the other; switching it off changes nothing.
 */
#include "game/ui/scale_properties.hpp"

namespace game {

void ScaleProperties::OnFixChange() {
    if (fixScaleDelay) randomScaleDelay = false;
}

void ScaleProperties::OnRandomChange() {
    if (randomScaleDelay) fixScaleDelay = false;
}

}  // namespace game
