#pragma once
// Keyboard and gamepad focus over the buttons a press could reach now (those of the panel in
// front): the arrows step to the nearest button that way, and the focused one gets a frame.
#include <optional>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_vertex.hpp"

namespace engine {

class Button;

struct FocusTarget {
    Button* button = nullptr;
    UiRect pixels;  // window pixels, y down
};

// The first focus: the top button, leftmost on ties (a menu's title row first).
std::optional<size_t> firstFocus(const std::vector<FocusTarget>& targets);

// From `from`, the nearest target whose centre lies further in `direction`, sideways distance
// counting double (so a row or a column is followed first); none: the focus stays.
std::optional<size_t> nextFocus(const std::vector<FocusTarget>& targets, size_t from,
                                NavDirection direction);

// The frame drawn around a focused rect: four bars `thickness` wide just outside it.
std::vector<UiVertex> focusFrame(const UiRect& pixels, float thickness);

}  // namespace engine
