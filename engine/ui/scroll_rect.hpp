#pragma once
// A window onto content taller than itself: its children are drawn and hit only inside its own
// rect, and a drag over it, the mouse wheel or the up and down arrows move the content. The
// content is anchored at the window's top; its height follows its text when it has one.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/selectable.hpp"

namespace engine {

class RectTransform;

class ScrollRect : public Selectable {
public:
    // --- scrolling ---
    float offset() const { return offset_; }  // canvas units the content is moved up by
    float maxOffset() const;                  // how far it can go: content below the window
    void setOffset(float units);              // clamped to [0, maxOffset()]
    void scrollToTop() { setOffset(0.0f); }

    void pointerDown(glm::vec2 point) override;  // where a drag starts
    void pointerDrag(glm::vec2 point) override;  // the content follows the finger
    void update() override;  // the wheel and the arrows, and the content's height

    RectTransform* content = nullptr;  // the child that moves
    float wheelStep = 120.0f;          // canvas units per wheel step or arrow press

private:
    void fitContent();  // the content's height to its text at the window's width
    glm::vec2 lastPoint_{0.0f};
    float offset_ = 0.0f;
    std::string fittedText_;  // what the content's height was measured for
    float fittedWidth_ = -1.0f;
    float fittedHeight_ = 0.0f;
};

}  // namespace engine
