/*
 * Looks up easing curves by name, so that callers can choose one with a string. A constant table
 * pairs two accepted names with a function from progress to eased value; findEase() walks it in
 * order and returns the function of the first match. Most curves come from tweeny through the
 * run() adapter, and the spring is computed here.
 */
#include "sdk/tween/ease.hpp"

#include <tweeny/easing.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace sdk {
namespace {

// tweeny's curves take a position, a start and an end. Fixing the ends at 0 and 1 gives a function
// of progress alone, and each curve named as template argument gets its own function that the
// table can hold.
template <const auto& Curve>
float run(float progress) {
    return Curve.run(progress, 0.0f, 1.0f);
}

// tweeny has no spring: a damped swing past the end that settles on it.
float spring(float progress) {
    const float rest = 1.0f - progress;
    // The cubed remainder fades the swing out: progress 0 gives 0, 0.4 gives 1 + 0.216 = 1.216,
    // past the end, and 1 gives exactly 1.
    return 1.0f - rest * rest * rest * std::cos(progress * 2.5f * std::numbers::pi_v<float>);
}

struct Named {
    const char* usual;   // the name game code passes
    const char* tweeny;  // tweeny's own name, accepted too
    Ease curve;
};

using E = tweeny::easing;
// A new curve needs only a row here, but its names must differ from those above it even when case
// is ignored, or the earlier row wins.
constexpr Named kCurves[] = {
    {"linear", "linear", run<E::linear>},
    {"easeInQuad", "quadraticIn", run<E::quadraticIn>},
    {"easeOutQuad", "quadraticOut", run<E::quadraticOut>},
    {"easeInOutQuad", "quadraticInOut", run<E::quadraticInOut>},
    {"easeInCubic", "cubicIn", run<E::cubicIn>},
    {"easeOutCubic", "cubicOut", run<E::cubicOut>},
    {"easeInOutCubic", "cubicInOut", run<E::cubicInOut>},
    {"easeInQuart", "quarticIn", run<E::quarticIn>},
    {"easeOutQuart", "quarticOut", run<E::quarticOut>},
    {"easeInOutQuart", "quarticInOut", run<E::quarticInOut>},
    {"easeInQuint", "quinticIn", run<E::quinticIn>},
    {"easeOutQuint", "quinticOut", run<E::quinticOut>},
    {"easeInOutQuint", "quinticInOut", run<E::quinticInOut>},
    {"easeInSine", "sinusoidalIn", run<E::sinusoidalIn>},
    {"easeOutSine", "sinusoidalOut", run<E::sinusoidalOut>},
    {"easeInOutSine", "sinusoidalInOut", run<E::sinusoidalInOut>},
    {"easeInExpo", "exponentialIn", run<E::exponentialIn>},
    {"easeOutExpo", "exponentialOut", run<E::exponentialOut>},
    {"easeInOutExpo", "exponentialInOut", run<E::exponentialInOut>},
    {"easeInCirc", "circularIn", run<E::circularIn>},
    {"easeOutCirc", "circularOut", run<E::circularOut>},
    {"easeInOutCirc", "circularInOut", run<E::circularInOut>},
    {"easeInBounce", "bounceIn", run<E::bounceIn>},
    {"easeOutBounce", "bounceOut", run<E::bounceOut>},
    {"easeInOutBounce", "bounceInOut", run<E::bounceInOut>},
    {"easeInElastic", "elasticIn", run<E::elasticIn>},
    {"easeOutElastic", "elasticOut", run<E::elasticOut>},
    {"easeInOutElastic", "elasticInOut", run<E::elasticInOut>},
    {"easeInBack", "backIn", run<E::backIn>},
    {"easeOutBack", "backOut", run<E::backOut>},
    {"easeInOutBack", "backInOut", run<E::backInOut>},
    {"spring", "spring", spring},
};

// Passing both end iterators makes texts of different length unequal. The casts are needed because
// tolower is undefined for negative char values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// Both "EASEOUTQUAD" and "quadraticout" find the same curve. An unknown or empty name gives
// nullptr, so check the result before calling it.
Ease findEase(std::string_view name) {
    for (const Named& n : kCurves)
        if (sameIgnoringCase(name, n.usual) || sameIgnoringCase(name, n.tweeny)) return n.curve;
    return nullptr;
}

float easeLinear(float progress) { return run<E::linear>(progress); }

}  // namespace sdk
