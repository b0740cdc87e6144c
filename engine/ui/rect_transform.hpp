#pragma once
// Where a widget sits inside its parent's rect: anchors, pivot, size and offset in canvas units.
//
// The parent rect is the nearest ancestor's RectTransform, or the canvas. Anchors are fractions
// of the parent rect with (0, 0) at its bottom left and (1, 1) at its top right; when the two
// anchors differ on an axis the widget stretches and `sizeDelta` is added to the anchored span.
// `anchoredPosition` moves the pivot away from the anchor point. The object's own transform
// then applies around the pivot: local x/y offset, z rotation and x/y scale, so tweens of the
// transform move, spin and pop UI widgets too.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class RectTransform : public Component {
public:
    // --- layout ---
    UiRect layoutIn(
        const UiRect& parent) const;   // own rect for a parent rect, before the transform
    void setAnchor(glm::vec2 anchor);  // both anchors at one point
    // Bounds as of this frame's layout, which asking for them brings about.
    UiRect canvasRect() const;  // in canvas units
    UiRect pixelRect() const;   // in window pixels

    glm::vec2 anchorMin{0.5f};            // lower left anchor, fractions of the parent rect
    glm::vec2 anchorMax{0.5f};            // upper right anchor
    glm::vec2 pivot{0.5f};                // fractions of its own rect it is placed and turned by
    glm::vec2 sizeDelta{100.0f, 100.0f};  // size, or what is added to the anchors' span
    glm::vec2 anchoredPosition{0.0f};     // pivot offset from the anchor point

private:
    friend class UiSystem;
    UiRect canvasRect_;
    UiRect pixelRect_;
};

}  // namespace engine
