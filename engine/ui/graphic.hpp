#pragma once
// Base of widgets that draw something (images, texts): a colour, a tint applied by buttons, and
// whether taps on it stop there.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 drawColor() const { return color * tint_; }  // colour with the button tint
    glm::vec4 tint() const { return tint_; }               // the state colour a button put on it
    void setTint(glm::vec4 tint) { tint_ = tint; }         // multiplies the colour when drawn

    glm::vec4 color{1.0f};      // RGBA, alpha fades it
    bool raycastTarget = true;  // a tap on it is taken by the UI and stops there

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine
