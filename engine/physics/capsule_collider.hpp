#pragma once
// A capsule along the local Y axis; height is end to end, caps included.
#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius = 0.5f;  // of the caps and the body, scaled by the larger of X and Z
    float height = 2.0f;  // total length along Y, scaled by Y; at least two radii

protected:
    glm::vec4 shapeSettings() const override { return {radius, height, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
};

}  // namespace engine
