/*
 * Each late update measures how far the crown of the head stands above the runner's origin along
 * its up axis and fits the capsule to that height.
 */
#include "game/race/body_fitted_capsule.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/capsule_collider.hpp"

namespace game {

void BodyFittedCapsule::start() {
    capsule_ = gameObject().getComponent<engine::CapsuleCollider>();
    head_ = gameObject().find(head);
    if (capsule_) standing_ = capsule_->height();
}

void BodyFittedCapsule::lateUpdate() {
    if (!capsule_ || !head_ || standing_ <= 0.0f) return;
    const engine::Transform& bone = head_->transform();
    const glm::vec3 top = bone.position() + bone.up() * crown;
    const float above = glm::dot(top - transform().position(), transform().up());
    const float lowest = 2.0f * capsule_->radius();
    // Two radii is the least height a capsule can have, and a raised head never stretches it past
    // standing.
    float height = std::clamp(above, lowest, standing_);
    // Rounding up keeps the head covered: with a step of 0.05, 0.83 becomes 0.85.
    if (step > 0.0f && height < standing_)
        height = std::max(lowest, std::ceil(height / step) * step);
    if (std::abs(height - capsule_->height()) < 1e-4f) return;
    capsule_->setHeight(height);
    glm::vec3 center = capsule_->center();
    center.y = height * 0.5f;  // the feet stay where they are
    capsule_->setCenter(center);
}

}  // namespace game
