/*
 * Checks how a camera maps world points to the screen, which camera and light count as the main
 * ones, and that a scene file fills in their fields. Each test builds a world of its own or loads
 * one from a temporary folder, so it decides exactly which cameras and lights exist. No frame is
 * drawn: the tests read back positions, pointers and field values.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_types.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::Camera;

// Taller than wide, so mixing up width and height shows: the centre is at (270, 480).
constexpr glm::vec2 kViewport{540, 960};

// Left-handed: +x is right, +y up, +z ahead; a yaw of +90 turns the view to the right.
TEST(CameraTest, ProjectsWithPlusXOnTheRightAndYawTurningRight) {
    engine::World world;
    Camera& camera = world.createObject("Eye").addComponent<Camera>();
    struct Case {
        const char* what;
        glm::vec3 euler;  // the camera's
        glm::vec3 point;  // in the world
        int side;         // -1 left half, 0 centre, +1 right half
        int height;       // -1 lower half, 0 centre, +1 upper half
    };
    // At a yaw of 90 the camera looks along +x and its right is -z, so (5, 0, 2) lies 5 ahead and
    // 2 to the left. A positive pitch looks down: at 45 the forward is about (0, -0.71, 0.71),
    // which runs straight through (0, -5, 5).
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 5}, 0, 0},
        {"+x", {0, 0, 0}, {2, 0, 5}, +1, 0},
        {"-x", {0, 0, 0}, {-2, 0, 5}, -1, 0},
        {"+y", {0, 0, 0}, {0, 2, 5}, 0, +1},
        {"turned right, +x is ahead", {0, 90, 0}, {5, 0, 0}, 0, 0},
        {"turned right, +z is on the left", {0, 90, 0}, {5, 0, 2}, -1, 0},
        {"pitched down, the ground ahead is centred", {45, 0, 0}, {0, -5, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.transform().setEulerAngles(c.euler);
        const glm::vec3 s = camera.worldToScreen(c.point, kViewport);
        // Anything within a pixel of the centre counts as 0, so rounding in the rotation cannot
        // push a centred point to one side.
        auto sign = [](float v) { return v > 1.0f ? 1 : v < -1.0f ? -1 : 0; };
        EXPECT_EQ(sign(s.x - kViewport.x / 2), c.side) << s.x;
        EXPECT_EQ(sign(kViewport.y / 2 - s.y), c.height) << s.y;  // screen y grows downwards
        EXPECT_GT(s.z, 0.0f);
    }
    // The last case left the camera pitched down. Looking along +z again, the z of the result can
    // be read as the distance ahead in world units: 7 for a point 7 ahead, negative for one
    // behind.
    camera.transform().setEulerAngles({0, 0, 0});
    EXPECT_NEAR(camera.worldToScreen({0, 0, 7}, kViewport).z, 7.0f, 1e-4f);
    EXPECT_LT(camera.worldToScreen({0, 0, -3}, kViewport).z, 0.0f);
}

TEST(CameraTest, MainPrefersTheMainCameraTagAndSkipsDisabledOnes) {
    engine::World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = world.createObject("First").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    // Created second, so a search that simply took the first camera would fail here.
    engine::GameObject& tagged = world.createObject("Main Camera");
    tagged.setTag("MainCamera");
    Camera& main = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    EXPECT_EQ(Camera::main(world), &main);
    // The answer follows the state at the time of the call. Deactivating the object rules out the
    // tagged camera and the untagged one takes over; disabling that component leaves none, which
    // gives null.
    tagged.setActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(LightTest, TheMainLightShinesAlongItsForwardElseTheDefaultSunFromAbove) {
    engine::World world;
    const engine::SceneLighting sun = engine::sceneLighting(world);
    EXPECT_LT(sun.direction.y, -0.5f);  // from above
    EXPECT_GT(sun.direction.z, 0.0f);   // from behind a camera looking along +z

    engine::Light& light = world.createObject("Sun").addComponent<engine::Light>();
    // A pitch of 90 turns the forward from +z to straight down, (0, -1, 0).
    light.transform().setEulerAngles({90, 0, 0});
    light.color = {1, 0.5f, 0.25f};
    light.intensity = 2;
    const engine::SceneLighting lit = engine::sceneLighting(world);
    EXPECT_NEAR(lit.direction.y, -1.0f, 1e-5f);
    // The colour arrives already multiplied by the intensity: (1, 0.5, 0.25) * 2 = (2, 1, 0.5).
    EXPECT_EQ(lit.color, glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(engine::Light::main(), &light);
}

TEST(RenderTypesTest, SceneFilesSetCameraAndLightFields) {
    engine::registerRenderTypes();
    TempFolder folder;
    folder.write("scene.json", R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera",
            "fieldOfView": 50, "nearClip": 0.3, "farClip": 120, "backgroundTop": [0, 0, 1],
            "backgroundBottom": [1, 1, 1], "fog": false, "fogFromSky": false,
            "fogColor": [0.5, 0.5, 0.5], "fogStart": 10, "fogEnd": 100 } ] },
        { "name": "Sun", "components": [ { "type": "Light", "color": [1, 0.9, 0.8],
            "intensity": 1.5, "ambient": [0.2, 0.3, 0.4] } ] } ] })");
    auto scene = engine::loadSceneFile((folder / "scene.json").string(), "Test");
    // A failed load holds an error and no scene, so the test has to stop here before it
    // dereferences the result.
    ASSERT_TRUE(scene) << scene.error();
    const Camera* camera = (*scene)->find("Main Camera")->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(camera->nearClip, 0.3f);
    EXPECT_EQ(camera->farClip, 120.0f);
    EXPECT_EQ(camera->backgroundTop, glm::vec3(0, 0, 1));
    EXPECT_EQ(camera->backgroundBottom, glm::vec3(1, 1, 1));
    EXPECT_FALSE(camera->fog);
    EXPECT_FALSE(camera->fogFromSky);
    EXPECT_EQ(camera->fogColor, glm::vec3(0.5f));
    EXPECT_EQ(camera->fogStart, 10.0f);
    EXPECT_EQ(camera->fogEnd, 100.0f);
    const engine::Light* light = (*scene)->find("Sun")->getComponent<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color, glm::vec3(1, 0.9f, 0.8f));
    EXPECT_EQ(light->intensity, 1.5f);
    EXPECT_EQ(light->ambient, glm::vec3(0.2f, 0.3f, 0.4f));

    // A word where a number belongs must fail the whole load and name the field, not quietly leave
    // the default in place.
    folder.write("bad.json", R"({ "objects": [ { "name": "Eye", "components": [
        { "type": "Camera", "fieldOfView": "wide" } ] } ] })");
    auto bad = engine::loadSceneFile((folder / "bad.json").string(), "Bad");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("fieldOfView"), std::string::npos) << bad.error();
}

}  // namespace
