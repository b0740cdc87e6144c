#pragma once
// A sphere; a non-uniform scale uses its largest component.
#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return radius_; }  // in local space
    void setRadius(float radius);

protected:
    glm::vec4 shapeSettings() const override { return {radius_, 0.0f, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
