/*
 * Fills and copies a renderer's material list, turning what comes in into separate instances
 * first.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/material.hpp"

namespace engine {

Renderer::Renderer(const Renderer& other) : Component(other), castShadows(other.castShadows) {
    materials.reserve(other.materials.size());
    // A null entry stays null instead of being dropped, so later materials keep their index.
    for (const auto& m : other.materials) materials.push_back(m ? m->clone() : nullptr);
}

Material* Renderer::material() const {
    return materials.empty() ? nullptr : materials.front().get();
}

void Renderer::setMaterial(const Material& material) { materials = {material.clone()}; }

void Renderer::addMaterial(const Material& material) { materials.push_back(material.clone()); }

tl::expected<void, std::string> Renderer::loadMaterials(const std::vector<std::string>& paths) {
    // Gathered aside and moved in after the last path succeeds; a failure at the second of three
    // discards the first.
    std::vector<std::shared_ptr<Material>> loaded;
    for (const std::string& path : paths) {
        auto shared = Material::loadShared(path);
        if (!shared) return tl::unexpected(shared.error());
        loaded.push_back(Material::instanceOf(*shared));
    }
    materials = std::move(loaded);
    return {};
}

}  // namespace engine
