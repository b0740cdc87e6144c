#pragma once
// Easing curves looked up by name; the curves themselves are tweeny's.
#include <string_view>

namespace sdk {

using Ease = float (*)(float progress);  // progress 0..1 to eased progress (may overshoot)

Ease findEase(
    std::string_view name);  // "easeOutBack", "backOut", "spring"…, any case; null when unknown
float easeLinear(float progress);  // the linear curve, to pass as a value

}  // namespace sdk
