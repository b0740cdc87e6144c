#pragma once
// Scale settings of MRS_Manager: whether, where to, how and with which start delay.
#include <glm/vec3.hpp>

#include "game/ui/tween_settings.hpp"

namespace game {

struct ScaleProperties {
    TweenNow scaleNow = TweenNow::no;        // whether this tween runs at all
    TweenEase easeType = TweenEase::linear;  // handed over by name
    TweenLoop loopType = TweenLoop::none;    // handed over by name
    glm::vec3 scaleValue{0.0f};              // target scale
    float scaleTime = 1.0f;                  // seconds of one pass
    bool isLocal = false;                    // local coordinates
    bool ignoreTimeScale = false;            // real time; no start delay then
    bool fixScaleDelay = false;              // one fixed start delay
    float fixScaleDelayValue = 0.0f;         // seconds
    bool randomScaleDelay = false;           // a new random start delay each cycle
    float minScaleDelayValue = 0.0f;         // seconds
    float maxScaleDelayValue = 0.0f;         // seconds

    void OnFixChange();     // the fixed delay switched on switches the random one off
    void OnRandomChange();  // and the reverse
};

}  // namespace game
