#pragma once
// A box around the object's origin (plus center).
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    glm::vec3 size{1.0f};  // full edge lengths in local space

protected:
    glm::vec4 shapeSettings() const override { return {size, 0.0f}; }
    std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
};

}  // namespace engine
