#pragma once
// One corner of a UI triangle: a position and where it samples the widget's texture.
#include <glm/glm.hpp>

namespace engine {

struct UiVertex {
    glm::vec2 position{0.0f};  // canvas units in the widget's own frame, y up
    glm::vec2 uv{0.0f};        // texture coordinates, (0, 0) at the image's top left
};

}  // namespace engine
