#pragma once
// A value bar between a minimum and a maximum; the value always stays in the range. Its fill
// image is drawn over the left part of its rect, as wide as the normalized value, and the player
// may drag along the slider's rect to set the value when it is interactable.
#include "engine/ui/selectable.hpp"

namespace engine {

class Image;

class Slider : public Selectable {
public:
    float value() const { return value_; }
    void setValue(float value);  // clamped to [minValue, maxValue]
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float value);     // re-clamps the value
    void setMaxValue(float value);     // re-clamps the value
    float normalizedValue() const;     // 0 at the minimum, 1 at the maximum
    void setNormalizedValue(float t);  // 0..1 across the range

    void pointerDown(glm::vec2 point) override;  // jumps to the pressed spot
    void pointerDrag(glm::vec2 point) override;  // follows the finger

    bool wholeNumbers = false;   // the value snaps to whole numbers
    Image* fillImage = nullptr;  // its rect is cut to the normalized value from the left

private:
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
