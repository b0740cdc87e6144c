#pragma once
// A box around the object's origin (plus center).
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    glm::vec3 size() const { return size_; }  // full edge lengths in local space
    void setSize(glm::vec3 size);

protected:
    glm::vec4 shapeSettings() const override { return {size_, 0.0f}; }
    std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
