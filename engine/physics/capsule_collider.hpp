#pragma once
// A capsule along the local Y axis; height is end to end, caps included.
#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    // Of the caps and the body, scaled by the larger of X and Z.
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Total length along Y, scaled by Y; at least two radii.
    float height() const { return height_; }
    void setHeight(float height);

protected:
    glm::vec4 shapeSettings() const override { return {radius_, height_, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
