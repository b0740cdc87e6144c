/*
 * Computes a widget's rect from its anchors, and hands out the bounds that the UI system stored at
 * its last layout.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine {

UiRect RectTransform::canvasRect() const {
    // Runs this frame's layout if it is still due; without a UI system the last stored rect is
    // returned.
    if (UiSystem* ui = UiSystem::current()) ui->ensureLaidOut();
    return canvasRect_;
}

UiRect RectTransform::pixelRect() const {
    if (UiSystem* ui = UiSystem::current()) ui->ensureLaidOut();
    return pixelRect_;
}

UiRect RectTransform::layoutIn(const UiRect& parent) const {
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 lo = parent.min + anchorMin * parentSize;
    const glm::vec2 hi = parent.min + anchorMax * parentSize;
    // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give a width of 380.
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 anchorPoint = lo + (hi - lo) * pivot;
    const glm::vec2 pivotAt = anchorPoint + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

void RectTransform::setAnchor(glm::vec2 anchor) {
    anchorMin = anchor;
    anchorMax = anchor;
}

}  // namespace engine
