/*
 * Lays equal cells out in rows and aligns the whole block inside the padded area. place() gets the
 * column count from columnsFor(), derives the rows, and uses the children's sizes only for their
 * number.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::columnsFor(const UiRect& area) const {
    if (constraintCount > 0) return constraintCount;
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // A small tolerance so a width made for exactly n cells holds n.
    const float fit = (inner(area).size().x + spacing.x + 1e-3f) / step;
    return std::max(1, static_cast<int>(std::floor(fit)));
}

std::vector<UiRect> GridLayoutGroup::place(const UiRect& area,
                                           const std::vector<glm::vec2>& sizes) const {
    std::vector<UiRect> out;
    if (sizes.empty()) return out;
    const UiRect box = inner(area);
    const glm::vec2 align = alignment();
    const int count = static_cast<int>(sizes.size());
    // Capped by the children, so a short single row is aligned by its real width.
    const int columns = std::min(columnsFor(area), count);
    // Rounds up: 7 children in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block{float(columns) * cellSize.x + float(columns - 1) * spacing.x,
                          float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    const float left = box.min.x + (box.size().x - block.x) * align.x;
    const float top = box.max.y - (box.size().y - block.y) * (1.0f - align.y);
    for (int i = 0; i < count; ++i) {
        const float x = left + float(i % columns) * (cellSize.x + spacing.x);
        const float y = top - float(i / columns) * (cellSize.y + spacing.y);
        out.push_back({{x, y - cellSize.y}, {x + cellSize.x, y}});
    }
    return out;
}

}  // namespace engine
