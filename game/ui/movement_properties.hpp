#pragma once
// Move settings of MRS_Manager: whether, where to, how and with which start delay.
#include <glm/vec3.hpp>

#include "game/ui/tween_settings.hpp"

namespace game {

struct MovementProperties {
    TweenNow moveNow = TweenNow::no;         // whether this tween runs at all
    TweenEase easeType = TweenEase::linear;  // handed over by name
    TweenLoop loopType = TweenLoop::none;    // handed over by name
    glm::vec3 movePosition{0.0f};            // target position
    float moveTime = 1.0f;                   // seconds of one pass
    bool isLocal = false;                    // local coordinates
    bool ignoreTimeScale = false;            // real time; no start delay then
    bool fixMoveDelay = false;               // one fixed start delay
    float fixMoveDelayValue = 0.0f;          // seconds
    bool randomMoveDelay = false;            // a new random start delay each cycle
    float minMoveDelayValue = 0.0f;          // seconds
    float maxMoveDelayValue = 0.0f;          // seconds

    void OnFixChange();     // the fixed delay switched on switches the random one off
    void OnRandomChange();  // and the reverse
};

}  // namespace game
