/*
 * Tracks the platform as a fraction of travel and switches the stop zone to match. call() only
 * sets a flag, which fixedUpdate() reads at the far end and clears on leaving the start.
 */
#include "game/race/moving_platform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void MovingPlatform::awake() {
    start_ = transform().localPosition();
    if (waitForCall) {  // away until a runner comes
        along_ = 1.0f;
        direction_ = -1;
        rest_ = 0.0f;
        transform().setLocalPosition(start_ + travel);
    } else {
        rest_ = pause;
    }
    showStopZone();
}

void MovingPlatform::call() { called_ = true; }

void MovingPlatform::showStopZone() {
    const bool home = along_ <= 0.0f && rest_ > 0.0f;
    if (stopZone && stopZone->activeSelf() == home) stopZone->setActive(!home);
}

void MovingPlatform::fixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    if (rest_ > 0.0f) {
        rest_ -= dt;
        showStopZone();
        return;
    }
    if (waitForCall && along_ >= 1.0f && !called_) return;
    if (along_ <= 0.0f) called_ = false;  // leaving: whoever still waits calls it again
    const float length = glm::length(travel);
    if (length <= 0.0f) return;
    // Dividing by length turns units into a fraction: speed 3 over 8 units adds 0.0075 in a 0.02 s
    // step.
    along_ += direction_ * speed * dt / length;
    if (along_ >= 1.0f || along_ <= 0.0f) {
        along_ = std::clamp(along_, 0.0f, 1.0f);
        direction_ = -direction_;
        // No rest at the far end when waiting for calls, so a call moves it on the next step.
        rest_ = waitForCall && along_ >= 1.0f ? 0.0f : pause;
    }
    transform().setLocalPosition(start_ + travel * along_);
    showStopZone();
}

}  // namespace game
