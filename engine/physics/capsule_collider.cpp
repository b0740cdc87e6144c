#include "engine/physics/capsule_collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(glm::vec3 scale) const {
    const float r = std::max(std::abs(radius) * std::max(scale.x, scale.z), 1e-3f);
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(std::abs(height) * scale.y - 2.0f * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
