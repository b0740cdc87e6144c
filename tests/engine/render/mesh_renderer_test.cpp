/*
 * Checks that every renderer has materials of its own and that a failed load changes none of them.
 * One runner gets its material from a file, others get theirs by four different routes, and each
 * of those is then recoloured while the first must stay as it was. References to components are
 * held while more objects are created, so the world must not move them.
 */
#include "engine/render/mesh_renderer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "render_fixture_assets.hpp"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Renderer;

class RendererTest : public RenderFixtureAssets {
protected:
    MeshRenderer& runner(const char* name) {
        return world.createObject(name).addComponent<MeshRenderer>("capsule");
    }

    engine::World world;
};

// Skinning one runner must never show on another, whichever way their materials arrived.
TEST_F(RendererTest, MaterialInstancesAreIndependentBetweenRenderers) {
    const char* file = "materials/runner_red.json";
    auto skin = engine::Texture::load("textures/strip.png");
    ASSERT_TRUE(skin);

    MeshRenderer& player = runner("Player");
    ASSERT_TRUE(player.loadMaterials({file}));
    struct Route {
        const char* name;
        // Called inside the loop, so each renderer is made from a player that has already been
        // through the routes before it.
        std::function<Renderer&()> make;
    };
    // The last two routes start from the player's own material. If either copied just the pointer,
    // both renderers would end up on one material.
    const Route routes[] = {
        {"same file",
         [&]() -> Renderer& {
             auto& r = runner("FromFile");
             EXPECT_TRUE(r.loadMaterials({file}));
             return r;
         }},
        {"scene field",
         [&]() -> Renderer& {
             auto& r = runner("FromField");
             r.materials = {Material::load(file)};
             return r;
         }},
        {"set from another renderer",
         [&]() -> Renderer& {
             auto& r = runner("FromOther");
             r.setMaterial(*player.material());
             return r;
         }},
        {"prefab copy",
         [&]() -> Renderer& {
             return static_cast<Renderer&>(
                 world.createObject("Copy").attach(std::make_unique<MeshRenderer>(player)));
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        Renderer& other = route.make();
        ASSERT_TRUE(other.material());
        // Compared before the setters run, since on a shared object they would change the player
        // too.
        ASSERT_NE(other.material(), player.material());
        other.material()->setColor({0, 0, 1, 1});
        other.material()->setTexture("_MainTex", skin);
        other.material()->setMainTextureOffset({0.25f, 0.25f});
        EXPECT_EQ(player.material()->color(), glm::vec4(1, 0.2f, 0.2f, 1));
        EXPECT_EQ(player.material()->texture("_MainTex")->name(), "quad");
        EXPECT_EQ(player.material()->mainTextureOffset(), glm::vec2(0.5f, 0));
    }
    // The cached file itself stays as loaded.
    auto shared = Material::loadShared(file);
    // Edits to an instance must not reach the cache either, or later loads of the file would start
    // out blue.
    ASSERT_TRUE(shared);
    EXPECT_EQ((*shared)->color(), glm::vec4(1, 0.2f, 0.2f, 1));
    EXPECT_EQ(player.mesh, "capsule");
}

TEST_F(RendererTest, FailedMaterialLoadKeepsTheOldMaterials) {
    MeshRenderer& r = runner("Player");
    ASSERT_TRUE(r.loadMaterials({"materials/runner_red.json"}));
    // The good file comes first on purpose: a load that replaced materials one by one would have
    // changed the list before it met the bad one.
    auto result = r.loadMaterials({"materials/runner_red.json", "materials/missing_texture.json"});
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("missing_texture.json"), std::string::npos);
    ASSERT_EQ(r.materials.size(), 1u);
    EXPECT_EQ(r.material()->name(), "RunnerRed");
}

}  // namespace
