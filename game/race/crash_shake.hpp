#pragma once
// Shakes the camera briefly when its target goes down: the moment the runner's object is
// switched off for its ragdoll. Runs after the follow step, so it only offsets where the
// camera was put this frame.
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class CrashShake : public engine::Component {
public:
    // --- lifecycle ---
    void lateUpdate() override;  // notices the fall, then offsets the camera while it shakes

    // --- state ---
    bool shaking() const { return left_ > 0.0f; }

    // --- fields ---
    engine::GameObject* target = nullptr;  // the runner watched
    float duration = 0.4f;                 // seconds of real time
    float amplitude = 0.25f;               // world units at the start, fading to none
    float punch = 9.0f;                    // degrees the view narrows on the hit

private:
    bool wasActive_ = true;
    float left_ = 0.0f;
    float phase_ = 0.0f;
};

}  // namespace game
