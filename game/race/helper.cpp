/*
 * Walks an object tree depth first and replaces _MainTex on the materials whose name contains
 * "_Mat"; a null object is ignored.
 */
#include "game/race/helper.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {
namespace {

void dress(engine::GameObject& object, const std::shared_ptr<engine::Texture>& texture) {
    for (auto* renderer : object.getComponents<engine::MeshRenderer>())
        for (auto& material : renderer->materials)
            if (material && material->name().find("_Mat") != std::string::npos)
                material->setTexture("_MainTex", texture);
    // An inactive child is skipped with everything below it, while the object passed in is dressed
    // even when inactive.
    for (auto& child : object.children())
        if (child->activeSelf()) dress(*child, texture);
}

}  // namespace

void Helper::SetTextures(engine::GameObject* object, std::shared_ptr<engine::Texture> texture) {
    if (object) dress(*object, texture);
}

}  // namespace game
