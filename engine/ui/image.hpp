#pragma once
// A picture on a canvas: a sprite tinted by its colour, or a solid colour rect without one.
// A filled image shows only part of itself: a horizontal bar from the left, or a radial wedge
// starting at the top and sweeping clockwise.
#include <memory>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_vertex.hpp"

namespace engine {

class Texture;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    // Triangles covering the visible part of a rect, in the rect's units.
    std::vector<UiVertex> geometry(const UiRect& rect) const;

    std::shared_ptr<Texture> sprite;  // asset path in scene files; null: solid colour
    Type type = Type::Simple;         // whole, or filled by fillAmount
    FillMethod fillMethod = FillMethod::Horizontal;  // how a filled image grows
    float fillAmount = 1.0f;                         // 0..1 of the fill shown
};

}  // namespace engine
