#pragma once
// The choices a tween settings record of MRS_Manager offers; the tweens receive them by name.

namespace game {

enum class TweenNow { no = 0, yes = 1 };  // whether the tween runs at all
enum class TweenEase {
    linear = 0,
    spring = 1,
    easeOutBack = 2,
    easeInBack = 3,
    easeInBounce = 4,
    easeOutBounce = 5,
    easeOutElastic = 6,
    easeInElastic = 7
};
enum class TweenLoop { none = 0, loop = 1, pingPong = 2 };

const char* tweenEaseName(TweenEase ease);  // "easeOutBack"…; "linear" when unknown
const char* tweenLoopName(TweenLoop loop);  // "pingPong"…; "none" when unknown

}  // namespace game
