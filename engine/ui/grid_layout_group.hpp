#pragma once
// Places children in cells of one size, row by row from the top left.
#include "engine/ui/layout_group.hpp"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    std::vector<UiRect> place(const UiRect& area,
                              const std::vector<glm::vec2>& sizes) const override;
    int columnsFor(const UiRect& area) const;  // constraintCount, or as many as fit (at least one)

    glm::vec2 cellSize{100.0f, 100.0f};  // every child's size, canvas units
    glm::vec2 spacing{0.0f};             // between columns and between rows
    int constraintCount = 0;             // fixed number of columns; 0: as many as fit the width

protected:
    std::array<float, 5> ownSettings() const override {
        return {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraintCount)};
    }
};

}  // namespace engine
