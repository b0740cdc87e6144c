/*
 * Describes the render components to the shared TypeRegistry: each gets a name, a list of field
 * names tied to member pointers, and for some a validator. A validator looks at a whole component
 * and returns the name of the first offending field with a message, or nothing when it is content.
 * The order of the tests inside a validator therefore decides which problem is reported.
 */
#include "engine/render/render_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material_field.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/world_theme.hpp"

namespace engine {

// The strings are separate from the C++ names: a member can be renamed freely, but a changed
// string no longer matches scene files that use it.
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
        .field("fogEnd", &Camera::fogEnd)
        .field("sunSize", &Camera::sunSize)
        .field("clouds", &Camera::clouds)
        .field("cloudColor", &Camera::cloudColor)
        .validate([](Camera& c) -> std::optional<std::pair<std::string, std::string>> {
            // The sky shader's uCloud array has 32 entries and drawSky() clamps to the same range,
            // so the three limits have to change together.
            if (c.clouds < 0 || c.clouds > 32)
                return std::pair<std::string, std::string>{"clouds", "must be from 0 to 32"};
            return std::nullopt;
        });
    r.component<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient);
    r.component<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows);
    r.component<WorldTheme>("WorldTheme")
        .field("sea", &WorldTheme::sea)
        .field("skyTop", &WorldTheme::skyTop)
        .field("skyBottom", &WorldTheme::skyBottom)
        .field("sunColor", &WorldTheme::sunColor)
        .field("sunIntensity", &WorldTheme::sunIntensity)
        .field("ambient", &WorldTheme::ambient)
        .field("fogStart", &WorldTheme::fogStart)
        .field("fogEnd", &WorldTheme::fogEnd)
        .field("waterTint", &WorldTheme::waterTint)
        .field("sunAngles", &WorldTheme::sunAngles)
        .field("clouds", &WorldTheme::clouds)
        .field("cloudColor", &WorldTheme::cloudColor)
        .validate([](WorldTheme& t) -> std::optional<std::pair<std::string, std::string>> {
            // Tested first, so a theme with neither a sea nor a valid cloud count is told about
            // the sea.
            if (!t.sea) return std::pair<std::string, std::string>{"sea", "no sea to tint"};
            if (t.clouds < 0 || t.clouds > 32)
                return std::pair<std::string, std::string>{"clouds", "must be from 0 to 32"};
            // Written as a negated comparison so that NaN fails too. Equal values are refused: 50
            // and 50 leave no distance to fade over.
            if (!(t.fogEnd > t.fogStart))
                return std::pair<std::string, std::string>{"fogEnd", "must lie beyond fogStart"};
            return std::nullopt;
        });
    using PE = ParticleEmitter;
    // Ties each name to its enumerator, so reordering the enum does not change what a name stands
    // for.
    r.enumeration<PE::Shape>(
        "EmitterShape",
        {{"Point", PE::Shape::Point}, {"Sphere", PE::Shape::Sphere}, {"Box", PE::Shape::Box}});
    r.component<PE>("ParticleEmitter")
        .field("shape", &PE::shape)
        .field("shapeSize", &PE::shapeSize)
        .field("rate", &PE::rate)
        .field("burst", &PE::burst)
        .field("maxParticles", &PE::maxParticles)
        .field("lifetime", &PE::lifetime)
        .field("lifetimeSpread", &PE::lifetimeSpread)
        .field("speed", &PE::speed)
        .field("speedSpread", &PE::speedSpread)
        .field("direction", &PE::direction)
        .field("spread", &PE::spread)
        .field("gravity", &PE::gravity)
        .field("startSize", &PE::startSize)
        .field("endSize", &PE::endSize)
        .field("startColor", &PE::startColor)
        .field("endColor", &PE::endColor)
        .field("additive", &PE::additive)
        .field("realTime", &PE::realTime)
        .field("texture", &PE::texture)
        .validate([](PE& e) -> std::optional<std::pair<std::string, std::string>> {
            // A particle's age is divided by its lifetime when it is drawn, so zero would give no
            // usable fraction.
            if (e.lifetime <= 0.0f)
                return std::pair<std::string, std::string>{"lifetime", "must be above 0"};
            if (e.maxParticles < 1 || e.maxParticles > 5000)
                return std::pair<std::string, std::string>{"maxParticles",
                                                           "must be from 1 to 5000"};
            // One test covers two fields, and the choice below names the culprit. With both
            // negative, rate is reported.
            if (e.rate < 0.0f || e.burst < 0)
                return std::pair<std::string, std::string>{e.rate < 0.0f ? "rate" : "burst",
                                                           "must not be negative"};
            return std::nullopt;
        });
}

}  // namespace engine
