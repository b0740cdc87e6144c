#pragma once
// A text label on a canvas.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Text : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;                 // what it shows
    float fontSize = 40.0f;           // in canvas units
    glm::vec4 color{1.0f};            // RGBA
    Alignment alignment = Alignment::Center;
    bool wrap = true;                 // breaks lines at the rect's width
    bool bold = false;                // the bold face
};

}  // namespace engine
