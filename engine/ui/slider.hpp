#pragma once
// A value bar between a minimum and a maximum; the value always stays in the range.
#include "engine/core/component.hpp"

namespace engine {

class Slider : public Component {
public:
    float value() const { return value_; }
    void setValue(float value);        // clamped to [minValue, maxValue]
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float value);     // re-clamps the value
    void setMaxValue(float value);     // re-clamps the value
    float normalizedValue() const;     // 0 at the minimum, 1 at the maximum

    bool interactable = true;  // the player may drag it
    bool wholeNumbers = false; // the value snaps to whole numbers

private:
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
