#pragma once
// Places children in a column from top to bottom, `spacing` apart.
#include "engine/ui/layout_group.hpp"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    std::vector<UiRect> place(const UiRect& area,
                              const std::vector<glm::vec2>& sizes) const override;

    float spacing = 0.0f;  // canvas units between neighbours

protected:
    std::array<float, 5> ownSettings() const override { return {spacing}; }
};

}  // namespace engine
