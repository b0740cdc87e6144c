#pragma once
// Spins a decoration about one local axis; the other two axes keep their starting angles.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace game {

class ObjectRotator : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // --- lifecycle ---
    void start() override;   // remembers the local Euler angles
    void update() override;  // advances and applies the angle

    // --- fields ---
    Axis RotateAxis = Axis::Y;       // the local axis to spin about
    float RotarSpeed = 90.0f;        // degrees per second; may be negative
    float rotateDegree = 0.0f;       // current angle about the axis, degrees
    glm::vec3 OriginalRotate{0.0f};  // local Euler angles at the start, degrees
};

}  // namespace game
