#include "engine/physics/sphere_collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(glm::vec3 scale) const {
    const float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
}

}  // namespace engine
