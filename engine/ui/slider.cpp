/*
 * Keeps a value inside its range; pointer presses and drags go through setNormalizedValue() into
 * setValue(), which does the rounding and clamping.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setValue(float value) {
    // NaN compares false with both bounds, so the clamp would let it through.
    if (std::isnan(value)) return;
    if (wholeNumbers) value = std::round(value);
    // std::clamp needs ordered bounds; a maximum below the minimum pins the value to the minimum.
    value_ = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
}

void Slider::setMinValue(float value) {
    minValue_ = value;
    setValue(value_);
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    setValue(value_);
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    // An empty range reads as 0 instead of dividing by zero.
    return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(minValue_ + std::clamp(t, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::pointerDown(glm::vec2 point) {
    if (isInteractable()) setNormalizedValue(point.x);
}

void Slider::pointerDrag(glm::vec2 point) {
    if (isInteractable()) setNormalizedValue(point.x);
}

}  // namespace engine
