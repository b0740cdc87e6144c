#pragma once
// Frame clocks: game time follows the time scale, real time does not.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedStep = 0.02f;        // length of one physics step, seconds
    static constexpr float kMaxFrameTime = 1.0f / 3;  // a long hitch counts as this much real time

    float timeScale = 1.0f;          // multiplier from real to game time; 0 stops game time
    float deltaTime = 0.0f;          // game time of this frame (the step length inside fixed steps)
    float unscaledDeltaTime = 0.0f;  // real time of this frame, capped
    double time = 0.0;               // game time since start
    double unscaledTime = 0.0;       // real time since start
    double fixedTime = 0.0;          // game time of the last fixed step
    float fixedDeltaTime = kFixedStep;  // step length used by the physics steps
    int64_t frameCount = 0;             // frames begun so far
    bool inFixedStep = false;           // inside the fixed-step phase of the frame
};

}  // namespace engine
