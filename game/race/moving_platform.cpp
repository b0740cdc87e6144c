#include "game/race/moving_platform.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace game {

void MovingPlatform::awake() {
    start_ = transform().localPosition();
    rest_ = pause;
}

void MovingPlatform::fixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    if (rest_ > 0.0f) {
        rest_ -= dt;
        return;
    }
    const float length = glm::length(travel);
    if (length <= 0.0f) return;
    along_ += direction_ * speed * dt / length;
    if (along_ >= 1.0f || along_ <= 0.0f) {
        along_ = std::clamp(along_, 0.0f, 1.0f);
        direction_ = -direction_;
        rest_ = pause;
    }
    transform().setLocalPosition(start_ + travel * along_);
}

}  // namespace game
