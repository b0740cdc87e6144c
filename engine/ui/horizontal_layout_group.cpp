/*
 * Sums the widths and gaps, aligns that run inside the inner area, then walks left to right. Each
 * child keeps its given size and is aligned vertically on its own.
 */
#include "engine/ui/horizontal_layout_group.hpp"

namespace engine {

std::vector<UiRect> HorizontalLayoutGroup::place(const UiRect& area,
                                                 const std::vector<glm::vec2>& sizes) const {
    const UiRect box = inner(area);
    const glm::vec2 align = alignment();
    float total = 0.0f;
    for (const glm::vec2& s : sizes) total += s.x;
    // The size is unsigned, so subtracting 1 from zero would wrap.
    if (!sizes.empty()) total += spacing * float(sizes.size() - 1);

    std::vector<UiRect> out;
    float x = box.min.x + (box.size().x - total) * align.x;
    for (const glm::vec2& s : sizes) {
        const float y = box.min.y + (box.size().y - s.y) * align.y;
        out.push_back({{x, y}, {x + s.x, y + s.y}});
        x += s.x + spacing;
    }
    return out;
}

}  // namespace engine
