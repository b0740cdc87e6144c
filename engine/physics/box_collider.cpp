#include "engine/physics/box_collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/bullet_math.hpp"

namespace engine {

void BoxCollider::setSize(glm::vec3 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(glm::vec3 scale) const {
    const glm::vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, glm::vec3(1e-3f));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box: a thin gate needs a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2.0f * box->getMargin()) box->setMargin(0.5f * thinnest);
    return box;
}

}  // namespace engine
