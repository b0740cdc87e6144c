/*
 * Turns a release over an interactable button into a click, and picks the tint that matches its
 * state. pointerUp() checks interactability before it calls click(), which runs scene bindings and
 * then code listeners.
 */
#include "engine/ui/button.hpp"

#include <exception>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"

namespace engine {

// The listener list starts empty and ids start again at 1, so an id from the source button means
// nothing here.
Button::Button(const Button& other)
    : Selectable(other),
      onClick(other.onClick),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor) {}

// One try block covers both loops, so the first exception is logged and skips the remaining
// bindings and listeners.
void Button::click() {
    // Copies: a handler may add or remove listeners, or load a scene that ends this button.
    const auto bindings = onClick;
    const auto listeners = listeners_;
    try {
        for (const OperationBinding& binding : bindings) binding.invoke();
        for (const auto& [id, listener] : listeners)
            if (listener) listener();
    } catch (const std::exception& e) {
        log::error("Click on '" + gameObject().path() + "' failed: " + e.what());
    } catch (...) {
        log::error("Click on '" + gameObject().path() + "' failed");
    }
}

int Button::addListener(std::function<void()> listener) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Button::removeAllListeners() { listeners_.clear(); }

Graphic* Button::graphic() const {
    if (targetGraphic) return targetGraphic;
    return gameObject().getComponent<Image>();
}

// Disabled wins over pressed. A press dragged off the button falls back to the normal colour.
void Button::refreshTint() {
    Graphic* g = graphic();
    if (!g) return;
    if (!isInteractable())
        g->setTint(disabledColor);
    else if (isPressed() && isPointerOver())
        g->setTint(pressedColor);
    else
        g->setTint(normalColor);
}

void Button::pointerUp(bool over) {
    if (over && isInteractable()) click();
}

}  // namespace engine
