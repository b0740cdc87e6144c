#pragma once
// Base of widgets the pointer works (buttons, sliders, input fields). The UI system sends the
// press to the topmost one under the pointer and follows that press until it is let go.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Selectable : public Component {
public:
    ~Selectable() override;  // a press held on it is forgotten

    bool isInteractable() const {
        return interactable && isActiveAndEnabled();
    }                                             // takes presses now
    bool isPressed() const { return pressed_; }   // held by the press that went down on it
    bool isPointerOver() const { return over_; }  // the held press is still over it

    // --- pointer, called by the UI system; points are 0..1 in its rect, y up ---
    virtual void pointerDown(glm::vec2 /*point*/) {}  // the pointer went down on it
    virtual void pointerDrag(glm::vec2 /*point*/) {}  // the press moved (each frame it is held)
    virtual void pointerUp(bool /*over*/) {}          // the press ended, over it or elsewhere

    bool interactable = true;  // false: presses on it are swallowed, nothing happens

protected:
    Selectable() = default;
    Selectable(const Selectable& other) : Component(other), interactable(other.interactable) {}

private:
    friend class UiSystem;
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace engine
