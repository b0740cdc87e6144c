#pragma once
// Places children in a row from left to right, `spacing` apart.
#include "engine/ui/layout_group.hpp"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    std::vector<UiRect> place(const UiRect& area,
                              const std::vector<glm::vec2>& sizes) const override;

    float spacing = 0.0f;  // canvas units between neighbours

protected:
    std::array<float, 5> ownSettings() const override { return {spacing}; }
};

}  // namespace engine
