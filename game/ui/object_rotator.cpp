/*
 * Advances an angle by speed and frame time, then writes it to the chosen Euler axis with the
 * other two taken from start().
 */
#include "game/ui/object_rotator.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace game {

// The spun axis does not resume from its stored angle; it begins at rotateDegree.
void ObjectRotator::start() { OriginalRotate = transform().localEulerAngles(); }

void ObjectRotator::update() {
    // fmod keeps the dividend's sign: a negative speed stays within (-360, 0].
    rotateDegree = std::fmod(rotateDegree + RotarSpeed * world().time().deltaTime, 360.0f);
    const glm::vec3 o = OriginalRotate;
    switch (RotateAxis) {
        case Axis::Y:
            transform().setLocalEulerAngles({o.x, rotateDegree, o.z});
            break;
        case Axis::Z:
            transform().setLocalEulerAngles({o.x, o.y, rotateDegree});
            break;
        // Axis::X, and any value outside the enum, ends up here.
        default:
            transform().setLocalEulerAngles({rotateDegree, o.y, o.z});
            break;
    }
}

}  // namespace game
