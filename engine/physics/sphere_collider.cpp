/*
 * Turns a local radius and a scale into a Bullet sphere, reporting only real changes of the
 * radius.
 */
#include "engine/physics/sphere_collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(glm::vec3 scale) const {
    // Radius 0.5 under scale (1, 2, 3) gives 1.5.
    const float r = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
}

}  // namespace engine
