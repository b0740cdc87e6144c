/*
 * Turns the ease and loop choices into the strings by which the tweens take them, with one switch
 * per enumeration and a fallback after it for values that no case covers.
 */
#include "game/ui/tween_settings.hpp"

namespace game {

const char* tweenEaseName(TweenEase ease) {
    switch (ease) {
        case TweenEase::linear:
            return "linear";
        case TweenEase::spring:
            return "spring";
        case TweenEase::easeOutBack:
            return "easeOutBack";
        case TweenEase::easeInBack:
            return "easeInBack";
        case TweenEase::easeInBounce:
            return "easeInBounce";
        case TweenEase::easeOutBounce:
            return "easeOutBounce";
        case TweenEase::easeOutElastic:
            return "easeOutElastic";
        case TweenEase::easeInElastic:
            return "easeInElastic";
    }
    // A value cast from outside the enumeration, such as 9, ends up here and still yields a name.
    return "linear";
}

const char* tweenLoopName(TweenLoop loop) {
    switch (loop) {
        case TweenLoop::none:
            return "none";
        case TweenLoop::loop:
            return "loop";
        case TweenLoop::pingPong:
            return "pingPong";
    }
    return "none";
}

}  // namespace game
