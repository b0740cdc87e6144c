#include "game/race/crash_shake.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/race/speed_field_of_view.hpp"

namespace game {

void CrashShake::lateUpdate() {
    if (!target) return;
    const bool active = target->activeSelf();
    if (wasActive_ && !active) {
        left_ = duration;
        // A punch in on the hit (the runner's own crash already knocks in the hand).
        if (auto* view = gameObject().getComponent<SpeedFieldOfView>()) view->punch(-punch);
    }
    wasActive_ = active;
    if (left_ <= 0.0f || duration <= 0.0f) return;
    const float dt = world().time().unscaledDeltaTime;
    left_ -= dt;
    phase_ += dt;
    const float strength = amplitude * std::max(left_, 0.0f) / duration;
    // Two unrelated frequencies per axis read as a jolt, not a wobble.
    const glm::vec3 offset(std::sin(phase_ * 61.0f) + 0.5f * std::sin(phase_ * 23.0f),
                           std::sin(phase_ * 53.0f + 1.3f) + 0.5f * std::sin(phase_ * 31.0f), 0.0f);
    transform().translate(offset * (strength / 1.5f));
}

}  // namespace game
