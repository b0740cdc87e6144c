#pragma once
// Base of widgets that draw something (images, texts): a colour, a tint applied by buttons, a
// fade an animation clip may put on it, and whether taps on it stop there.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/fadeable.hpp"

namespace engine {

class Graphic : public Component, public Fadeable {
public:
    glm::vec4 drawColor() const {  // colour with the button tint and the clip's fade
        return color * tint_ * glm::vec4(1.0f, 1.0f, 1.0f, fade_);
    }
    glm::vec4 tint() const { return tint_; }               // the state colour a button put on it
    void setTint(glm::vec4 tint) { tint_ = tint; }         // multiplies the colour when drawn
    void setFade(float alpha) override { fade_ = alpha; }  // multiplies the alpha when drawn
    float fade() const override { return fade_; }

    glm::vec4 color{1.0f};      // RGBA, alpha fades it
    bool raycastTarget = true;  // a tap on it is taken by the UI and stops there

private:
    glm::vec4 tint_{1.0f};
    float fade_ = 1.0f;
};

}  // namespace engine
