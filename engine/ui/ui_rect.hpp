#pragma once
// An axis-aligned rectangle: canvas units (y up) or window pixels (y down, min at the top left).
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};  // lower corner on both axes
    glm::vec2 max{0.0f};  // upper corner on both axes

    glm::vec2 size() const { return max - min; }             // width and height
    glm::vec2 center() const { return (min + max) * 0.5f; }  // middle point
    bool contains(glm::vec2 p) const {                       // edges included
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace engine
