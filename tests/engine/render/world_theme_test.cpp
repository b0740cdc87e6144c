/*
 * Checks that a WorldTheme paints the whole scene when its object is switched on, and that a scene
 * file with a bad theme is refused. The first test builds a world by hand, keeps the level off
 * while its theme and surfaces are filled in, then switches it on and reads the colours back from
 * camera, sun and materials. The second writes small JSON scenes to a temporary folder and loads
 * each, expecting an error that names both the object and the field.
 */
#include "engine/render/world_theme.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/engine_types.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(WorldThemeTest, SwitchingTheLevelOnPutsItsSkySunFogAndSeaOn) {
    engine::World world;
    auto& eye = world.createObject("Eye");
    eye.setTag("MainCamera");
    auto& camera = eye.addComponent<engine::Camera>();
    auto& sun = world.createObject("Sun").addComponent<engine::Light>();
    auto& sea = world.createObject("Sea").addComponent<engine::MeshRenderer>("grid");
    sea.materials.push_back(std::make_shared<engine::Material>("Sea"));
    engine::GameObject& level = world.createObject("Level");
    // Off until everything below is set: the switch-on is what must apply the theme, so its values
    // and the level's surfaces have to be in place first.
    level.setActive(false);
    auto& theme = level.addComponent<engine::WorldTheme>();
    // The theme is handed only its sea; the camera and the sun are never passed to it, so it has
    // to reach them through the world.
    theme.sea = &sea;
    theme.skyBottom = {1.0f, 0.6f, 0.4f};
    theme.sunColor = {1.0f, 0.7f, 0.45f};
    theme.waterTint = {0.1f, 0.2f, 0.4f, 1.0f};
    theme.sunAngles = {12.0f, 190.0f};
    theme.clouds = 9;
    // A pool of the level's track wears the sea's tint and keeps its see-through alpha; the
    // track beside it keeps its own colour.
    auto surface = [&](const char* name, engine::ShaderKind kind, glm::vec4 colour) {
        engine::GameObject& o = world.createObject(name);
        o.setParent(&level);
        auto& r = o.addComponent<engine::MeshRenderer>("box");
        r.materials.push_back(std::make_shared<engine::Material>(name));
        r.material()->setShader(kind);
        r.material()->setColor(colour);
        return r.material();
    };
    auto pool = surface("Pool", engine::ShaderKind::Water, {0.5f, 0.5f, 0.5f, 0.55f});
    auto track = surface("Track", engine::ShaderKind::Lit, {0.85f, 0.55f, 0.35f, 1.0f});
    level.setActive(true);
    EXPECT_EQ(camera.backgroundBottom, glm::vec3(1.0f, 0.6f, 0.4f));
    EXPECT_EQ(camera.fogColor, glm::vec3(1.0f, 0.6f, 0.4f));  // the haze is the horizon's colour
    EXPECT_EQ(camera.clouds, 9);
    EXPECT_EQ(sun.color, glm::vec3(1.0f, 0.7f, 0.45f));
    // Pitched 12 degrees down and turned round: the sun low ahead of a camera looking along +z.
    EXPECT_NEAR(sun.direction().y, -std::sin(glm::radians(12.0f)), 1e-4f);
    // With y near -0.208 (sin 12°) and a yaw 10 degrees past the half turn, z comes to -cos 12° ×
    // cos 10°, about -0.963.
    EXPECT_LT(sun.direction().z, -0.9f);
    EXPECT_EQ(sea.material()->color(), glm::vec4(0.1f, 0.2f, 0.4f, 1.0f));
    // The tint's own alpha is 1, so copying it whole would turn the pool opaque; only red, green
    // and blue may come from it.
    EXPECT_EQ(pool->color(), glm::vec4(0.1f, 0.2f, 0.4f, 0.55f));
    EXPECT_EQ(track->color(), glm::vec4(0.85f, 0.55f, 0.35f, 1.0f));
}

TEST(WorldThemeTest, AThemeWithoutItsSeaOrWithFogEndingBeforeItStartsIsALoadError) {
    engine::registerEngineTypes();
    engine::registerRenderTypes();
    TempFolder data;
    // Each scene is paired with a word its error must contain. The third and fifth also lack a
    // sea, yet the error must still name the unknown key or the single number given for two
    // angles.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "objects": [ { "name": "Level01", "components": [ { "type": "WorldTheme" } ] } ] })",
         "sea"},
        {R"({ "objects": [ { "name": "Sea", "components": [ { "type": "MeshRenderer", "mesh": "grid" } ] },
             { "name": "Level01", "components": [ { "type": "WorldTheme", "fogStart": 90, "fogEnd": 40,
               "sea": { "ref": "Sea", "component": "MeshRenderer" } } ] } ] })",
         "fogEnd"},
        {R"({ "objects": [ { "name": "Level01", "components": [ { "type": "WorldTheme", "sunColour": [1, 1, 1] } ] } ] })",
         "sunColour"},
        {R"({ "objects": [ { "name": "Sea", "components": [ { "type": "MeshRenderer", "mesh": "grid" } ] },
             { "name": "Level01", "components": [ { "type": "WorldTheme", "clouds": 40,
               "sea": { "ref": "Sea", "component": "MeshRenderer" } } ] } ] })",
         "clouds"},
        {R"({ "objects": [ { "name": "Level01", "components": [ { "type": "WorldTheme", "sunAngles": 12 } ] } ] })",
         "sunAngles"},
    };
    int n = 0;
    for (const auto& [scene, field] : cases) {
        const std::string file = "theme" + std::to_string(n++) + ".json";
        data.write(file, scene);
        auto loaded = engine::loadSceneFile((data / file).string(), "Theme");
        // Stops at the first scene that loads, since error() has a meaning only after a failed
        // load.
        ASSERT_FALSE(loaded) << scene;
        EXPECT_NE(loaded.error().find("Level01"), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(field), std::string::npos) << loaded.error();
    }
}

}  // namespace
