#pragma once
// Critically damped springs that ease a value towards a goal over frames, for cameras and other
// followers: no overshoot, and the same path at any frame rate.
//
//   yaw = engine::smoothDampAngle(yaw, goal, yawVelocity, 0.3f, time.deltaTime);
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Shortest signed turn from one angle to another, degrees in (-180, 180].
inline float deltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Moves current towards target like a critically damped spring with the given smooth time
// (roughly the time to get there). velocity is the spring's state, kept by the caller between
// calls. A frame of no time (a paused game) leaves both as they are.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Rational approximation of exp(-omega * dt), good to well below a percent for any step.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A long step may carry it past the goal; a critically damped spring never does.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

// smoothDamp for angles in degrees, turning the shorter way round. The result is not wrapped.
inline float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime,
                             float maxSpeed = std::numeric_limits<float>::infinity()) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime,
                      deltaTime, maxSpeed);
}

}  // namespace engine
