/*
 * Turns the group's padding and alignment enum into the rect and fractions its layout math works
 * with.
 */
#include "engine/ui/layout_group.hpp"

namespace engine {

UiRect LayoutGroup::inner(const UiRect& area) const {
    return {{area.min.x + padding.x, area.min.y + padding.w},
            {area.max.x - padding.y, area.max.y - padding.z}};
}

glm::vec2 LayoutGroup::alignment() const {
    const int i = static_cast<int>(childAlignment);
    // MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 up.
    return {0.5f * float(i % 3), 1.0f - 0.5f * float(i / 3)};
}

}  // namespace engine
