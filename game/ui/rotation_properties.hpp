#pragma once
// Rotate settings of MRS_Manager: whether, where to, how and with which start delay.
#include <glm/vec3.hpp>

#include "game/ui/tween_settings.hpp"

namespace game {

struct RotationProperties {
    enum class RotationType { angle = 0, rotations = 1 };  // rotations adds a whole turn

    TweenNow rotateNow = TweenNow::no;                // whether this tween runs at all
    TweenEase easeType = TweenEase::linear;           // handed over by name
    TweenLoop loopType = TweenLoop::none;             // handed over by name
    glm::vec3 rotationAngle{0.0f};                    // target Euler angles, degrees
    float rotationTime = 1.0f;                        // seconds of one pass
    bool isLocal = false;                             // local coordinates
    bool ignoreTimeScale = false;                     // real time; no start delay then
    bool fixRotationDelay = false;                    // one fixed start delay
    float fixRotationDelayValue = 0.0f;               // seconds
    bool randomRotationDelay = false;                 // a new random start delay each cycle
    float minRotationDelayValue = 0.0f;               // seconds
    float maxRotationDelayValue = 0.0f;               // seconds
    RotationType rotationType = RotationType::angle;  // a plain angle or whole turns

    void OnFixChange();     // the fixed delay switched on switches the random one off
    void OnRandomChange();  // and the reverse
};

}  // namespace game
