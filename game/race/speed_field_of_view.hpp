#pragma once
// Widens the camera's view a little while its target runs at full speed, so a sprint feels
// fast, and eases back when it slows or stops.
#include "engine/core/component.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class SpeedFieldOfView : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;       // remembers the camera's own field of view
    void lateUpdate() override;  // eases the field of view towards the speed's

    // --- operations ---
    void punch(float degrees);  // a kick (wider: a burst, narrower: a hit) that fades at once

    // --- fields ---
    engine::GameObject* target = nullptr;  // the runner whose ground speed counts
    float fullSpeed = 8.0f;                // units per second that give the whole widening
    float widening = 6.0f;                 // degrees added at full speed
    float easeTime = 0.4f;                 // seconds to cover most of a change

private:
    engine::Camera* camera_ = nullptr;
    float baseFov_ = 60.0f;
    float kick_ = 0.0f;  // degrees of the last punch still left
};

}  // namespace game
