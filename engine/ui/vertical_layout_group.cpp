/*
 * Lays children out as one column: their heights and gaps are summed, the alignment shares out the
 * spare height, then each rectangle hangs below the last.
 */
#include "engine/ui/vertical_layout_group.hpp"

namespace engine {

std::vector<UiRect> VerticalLayoutGroup::place(const UiRect& area,
                                               const std::vector<glm::vec2>& sizes) const {
    const UiRect box = inner(area);
    const glm::vec2 align = alignment();
    float total = 0.0f;
    for (const glm::vec2& s : sizes) total += s.y;
    if (!sizes.empty()) total += spacing * float(sizes.size() - 1);

    std::vector<UiRect> out;
    // With y up, a box from 0 to 100 and a total of 60 start at 100 for align.y 1 and at 60 for
    // align.y 0. A total of 120 at 0.5 starts at 110, overflowing both ends equally.
    float top = box.max.y - (box.size().y - total) * (1.0f - align.y);
    for (const glm::vec2& s : sizes) {
        const float x = box.min.x + (box.size().x - s.x) * align.x;
        out.push_back({{x, top - s.y}, {x + s.x, top}});
        top -= s.y + spacing;
    }
    return out;
}

}  // namespace engine
