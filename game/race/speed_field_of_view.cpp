#include "game/race/speed_field_of_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"

namespace game {

void SpeedFieldOfView::start() {
    camera_ = gameObject().getComponent<engine::Camera>();
    if (camera_) baseFov_ = camera_->fieldOfView;
}

void SpeedFieldOfView::lateUpdate() {
    if (!camera_) return;
    float speed = 0.0f;
    if (target && target->activeSelf())
        if (auto* body = target->getComponent<engine::RigidBody>()) {
            const glm::vec3 v = body->velocity();
            speed = std::sqrt(v.x * v.x + v.z * v.z);  // a fall is no sprint
        }
    const float share = fullSpeed > 0.0f ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 0.0f;
    const float goal = baseFov_ + widening * share * share;  // mostly at the top of the pace
    const float dt = world().time().unscaledDeltaTime;
    const float k = easeTime > 0.0f ? 1.0f - std::exp(-3.0f * dt / easeTime) : 1.0f;
    camera_->fieldOfView += (goal - camera_->fieldOfView) * k;
    // The punch rides on top of the eased view and dies away in about a quarter second.
    camera_->fieldOfView += kick_;
    kick_ *= std::exp(-12.0f * dt);
    if (std::abs(kick_) < 0.05f) kick_ = 0.0f;
}

void SpeedFieldOfView::punch(float degrees) { kick_ += degrees; }

}  // namespace game
