#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

float ScrollRect::maxOffset() const {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!content || !own) return 0.0f;
    return std::max(0.0f, content->sizeDelta.y - own->canvasRect().size().y);
}

void ScrollRect::setOffset(float units) {
    offset_ = std::clamp(units, 0.0f, maxOffset());
    if (content) content->anchoredPosition.y = offset_;
}

void ScrollRect::pointerDown(glm::vec2 point) { lastPoint_ = point; }

void ScrollRect::pointerDrag(glm::vec2 point) {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own || !isInteractable()) return;
    // Points are fractions of the window, y up: a finger going up pulls the text up.
    const float moved = (point.y - lastPoint_.y) * own->canvasRect().size().y;
    lastPoint_ = point;
    setOffset(offset_ + moved);
}

void ScrollRect::update() {
    fitContent();
    if (!isInteractable()) return;
    float steps = -Input::wheel();  // a wheel turned away from the player goes back up
    for (NavDirection d : Input::navigation()) {
        if (d == NavDirection::Up) steps -= 1.0f;
        if (d == NavDirection::Down) steps += 1.0f;
    }
    setOffset(offset_ + steps * wheelStep);
}

void ScrollRect::fitContent() {
    if (!content) return;
    Text* text = content->gameObject().getComponent<Text>();
    if (!text) {
        setOffset(offset_);
        return;
    }
    const UiRect units = content->canvasRect();
    const UiRect pixels = content->pixelRect();
    if (units.size().x <= 0.0f) return;
    // Measured once per text and width: the picture drawn later may be made at another density.
    if (text->text != fittedText_ || units.size().x != fittedWidth_) {
        fittedText_ = text->text;
        fittedWidth_ = units.size().x;
        const float pixelsPerUnit = pixels.size().x / units.size().x;
        const auto& picture = text->render(pixelsPerUnit, units.size().x);
        fittedHeight_ = picture ? static_cast<float>(picture->height()) / pixelsPerUnit : 0.0f;
    }
    content->sizeDelta.y = fittedHeight_;
    setOffset(offset_);
}

}  // namespace engine
