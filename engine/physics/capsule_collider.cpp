/*
 * Turns a radius and an end-to-end height into a Bullet capsule, and reports a setting only when
 * its value really changes.
 */
#include "engine/physics/capsule_collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(glm::vec3 scale) const {
    // Radius 0.5 and height 2 at scale 1 leave a straight part of 1; height 0.8 leaves 0, a
    // sphere.
    const float r = std::max(std::abs(radius_) * std::max(scale.x, scale.z), 1e-3f);
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(std::abs(height_) * scale.y - 2.0f * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
