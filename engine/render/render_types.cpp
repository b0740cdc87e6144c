#include "engine/render/render_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material_field.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

void registerRenderTypes() {
    auto& r = TypeRegistry::instance();
    r.component<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("backgroundTop", &Camera::backgroundTop)
        .field("backgroundBottom", &Camera::backgroundBottom)
        .field("fog", &Camera::fog)
        .field("fogFromSky", &Camera::fogFromSky)
        .field("fogColor", &Camera::fogColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd);
    r.component<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient);
    r.component<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace engine
