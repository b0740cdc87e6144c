#include "engine/render/world_theme.hpp"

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
    }
    if (Light* sun = Light::main(world())) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->ambient = ambient;
    }
    if (sea && sea->material()) sea->material()->setColor(waterTint);
}

}  // namespace engine
