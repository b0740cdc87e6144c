#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setValue(float value) {
    if (std::isnan(value)) return;
    if (wholeNumbers) value = std::round(value);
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
    return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

}  // namespace engine
