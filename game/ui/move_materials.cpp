/*
 * Each frame sets one material's texture offset along a single axis, leaving the other axis at
 * zero.
 */
#include "game/ui/move_materials.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace game {

void MoveMaterials::start() {
    if (Mat) return;
    if (auto* renderer = gameObject().getComponent<engine::Renderer>();
        renderer && !renderer->materials.empty())
        Mat = renderer->materials.front();
}

void MoveMaterials::update() {
    if (!Mat) return;
    // Derived from total time, not accumulated: 25 s at Speed 0.1 gives 2.5. Changing Speed while
    // running therefore makes the texture jump instead of easing into the new pace.
    const float offset = static_cast<float>(world().time().time) * Speed;
    const char* property = nullptr;
    if (materialType == MaterialType::Standard)
        property = "_MainTex";
    else if (materialType == MaterialType::LWRP)
        property = "_BaseMap";
    else
        return;
    if (moveAxis == Axis::X)
        Mat->setTextureOffset(property, {offset, 0.0f});
    else if (moveAxis == Axis::Y)
        Mat->setTextureOffset(property, {0.0f, offset});
}

}  // namespace game
