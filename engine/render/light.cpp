/*
 * Chooses the light that a world's frame is drawn with. Enabling a light appends it to one list
 * shared by every world, and sceneLighting() takes the first entry whose object is in a scene of
 * the given world, or a fixed sun when there is none.
 */
#include "engine/render/light.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace engine {

std::vector<Light*>& Light::enabledLights() {
    // Never freed: a light that outlives static destruction still finds it.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

// Covers a light destroyed while still listed; erasing one that already left does nothing.
Light::~Light() { std::erase(enabledLights(), this); }

void Light::onEnable() {
    auto& lights = enabledLights();
    // The search keeps a repeated enable from listing a light twice. Switching a light off and on
    // moves it to the back, so another may become main.
    if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void Light::onDisable() { std::erase(enabledLights(), this); }

Light* Light::main() {
    if (const World* world = World::current()) return main(*world);
    return enabledLights().empty() ? nullptr : enabledLights().front();
}

Light* Light::main(const World& world) {
    for (Light* l : enabledLights()) {
        const Scene* scene = l->gameObject().scene();
        if (scene && scene->world() == &world) return l;
    }
    return nullptr;
}

glm::vec3 Light::direction() const { return transform().forward(); }

SceneLighting Light::lighting() const {
    return {glm::normalize(direction()), color * intensity, ambient};
}

SceneLighting sceneLighting(const World& world) {
    if (const Light* light = Light::main(world)) return light->lighting();
    static const SceneLighting kDefault = [] {
        // Never enabled, so it can't be picked as a main light; it only supplies the header's
        // default colour, intensity and ambient.
        const Light defaults;
        // Pitched 50 degrees down and turned 30 to the right, like a fresh scene's sun.
        const glm::vec3 down = quatFromEuler({50.0f, 30.0f, 0.0f}) * glm::vec3(0, 0, 1);
        return SceneLighting{glm::normalize(down), defaults.color * defaults.intensity,
                             defaults.ambient};
    }();
    return kDefault;
}

}  // namespace engine
