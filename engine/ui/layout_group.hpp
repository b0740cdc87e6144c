#pragma once
// Base of components that place their object's active children (those with a RectTransform) in
// order, instead of the children's own anchors and offsets. Children keep their sizes, except in
// a grid, where every cell has the grid's size.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class ChildAlignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    // Rects for children of these sizes inside the group's rect, in the same order.
    virtual std::vector<UiRect> place(const UiRect& area,
                                      const std::vector<glm::vec2>& sizes) const = 0;

    glm::vec4 padding{0.0f};                                    // left, right, top, bottom
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;  // where the block of children sits

    // Everything place() reads besides its arguments: the UI places the children again when
    // this differs from the last time.
    struct Settings {
        glm::vec4 padding{0.0f};
        ChildAlignment childAlignment = ChildAlignment::UpperLeft;
        std::array<float, 5> own{};  // the kind's own fields
        bool operator==(const Settings&) const = default;
    };
    Settings settings() const { return {padding, childAlignment, ownSettings()}; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    UiRect inner(const UiRect& area) const;  // the area less the padding
    virtual std::array<float, 5> ownSettings() const = 0;
    glm::vec2 alignment() const;  // 0..1 across (left to right) and up (bottom to top)
};

}  // namespace engine
