/*
 * Pushes one set of look values onto the world's main camera, main light and water materials.
 * Enabling calls apply(), which writes camera and sun when they exist, then colours the sea, then
 * walks down from its own object for the remaining water. Values are copied only when apply()
 * runs, so a field changed later shows after another call.
 */
#include "engine/render/world_theme.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

void WorldTheme::onEnable() { apply(); }

void WorldTheme::apply() {
    if (Camera* camera = Camera::main(world())) {
        camera->backgroundTop = skyTop;
        camera->backgroundBottom = skyBottom;
        camera->fogColor = skyBottom;
        camera->fogStart = fogStart;
        camera->fogEnd = fogEnd;
        camera->clouds = clouds;
        camera->cloudColor = cloudColor;
    }
    if (Light* sun = Light::main(world())) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->ambient = ambient;
        sun->transform().setEulerAngles({sunAngles.x, sunAngles.y, 0.0f});
    }
    if (sea && sea->material()) sea->material()->setColor(waterTint);
    tintWater(gameObject());
}

// Recurses through the children. The sea is skipped because apply() already gave it the full tint
// with its alpha.
void WorldTheme::tintWater(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get()))
            for (const auto& material : renderer->materials)
                if (material && material->shader() == ShaderKind::Water && renderer != sea)
                    material->setColor({glm::vec3(waterTint), material->color().a});
    for (const auto& child : object.children()) tintWater(*child);
}

}  // namespace engine
