/*
 * Checks the follow camera by running a small world frame by frame and comparing the camera's
 * place and angles with positions worked out by hand. The camera circles a pivot one metre above
 * the height its target had when the camera woke, five metres away and pitched 20 degrees down.
 * The tests move or turn the runner, run frames, and look at blocking walls, the delayed turn, a
 * paused game, the orbit for the results and the cases where the camera must hold still. The orbit
 * is switched by the shared GameManager, which the fixture resets around each test.
 */
#include "game/race/ant_camera_follow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/state/game_manager.hpp"

namespace {

using engine::GameObject;
using game::AntCameraFollow;

constexpr float kFrame = 1.0f / 60;

// Unit vector from the pivot to the camera for a camera with this yaw and pitch.
glm::vec3 behind(float yawDeg, float pitchDeg) {
    const float yaw = glm::radians(yawDeg), pitch = glm::radians(pitchDeg);
    // At yaw 0 and pitch 20 this is (0, 0.342, -0.940): above the pivot and behind a runner who
    // faces +z. Multiplied by 5 and added to the pivot it gives the camera's unblocked place.
    return {-std::cos(pitch) * std::sin(yaw), std::sin(pitch), -std::cos(pitch) * std::cos(yaw)};
}

// Signed shortest difference b - a in degrees.
float arc(float a, float b) { return std::remainder(b - a, 360.0f); }

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollowTest() {
        // GameManager outlives a test, so a showStats left on would start the next test's camera
        // orbiting. It is reset here and again in the destructor.
        GameManager::Instance() = GameManager{};
        world.addSystem(&physics);
        runner.transform().setPosition({0, 0.5f, 0});
    }
    ~CameraFollowTest() override { GameManager::Instance() = GameManager{}; }

    // The camera as a scene would make it: settings first, then it wakes with its target set.
    AntCameraFollow& camera(GameObject* target) {
        // The object is inactive while the component is added, so waking waits for
        // setActive(true). The camera takes its base height from the target at that moment, so the
        // runner must be placed before this is called.
        GameObject& o = world.createObject("Camera");
        o.setActive(false);
        auto& c = o.addComponent<AntCameraFollow>();
        c.target = target;
        o.setActive(true);
        return c;
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world.frame(dt);
    }
    // The wall is 20 m wide and high so the view ray cannot pass beside or over it. Being 0.2 m
    // thick, its near face lies 0.1 m closer to the runner than z says.
    GameObject& wall(int layer, float z) {
        GameObject& o = world.createObject("Wall");
        o.setLayer(layer);
        o.transform().setPosition({0, 1, z});
        o.addComponent<engine::BoxCollider>().setSize({20, 20, 0.2f});
        return o;
    }

    // Must stay above runner, whose initializer already creates an object in this world.
    engine::World world;
    engine::PhysicsWorld physics;
    GameObject& runner = world.createObject("Runner");
};

TEST_F(CameraFollowTest, StandsBehindAndAboveAtFullDistanceUnlessTheMaskedLayersBlockTheView) {
    struct Case {
        const char* what;
        uint32_t mask;
        float distance;  // expected, from the pivot
    };
    // The wall's face towards the runner is 1.9 m behind it; the view ray climbs at 20 degrees.
    const float blocked = 1.9f / std::cos(glm::radians(20.0f));
    // With the mask on the wall's layer the camera stops where the ray meets the wall: 1.9 / cos
    // 20 is about 2.02 m along the ray instead of 5.
    const Case cases[] = {
        {"empty mask", engine::LayerMask::kNothing, 5.0f},
        {"other layers only", engine::LayerMask::of(3, 8), 5.0f},
        {"wall's layer", engine::LayerMask::of(8, 9), blocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing takes the fixture's runner away together with the last case's wall and camera,
        // so each case makes its own target and must not touch runner.
        world.clear();
        GameObject& target = world.createObject("Runner");
        target.transform().setPosition({0, 0.5f, 0});
        wall(9, -2.0f);
        AntCameraFollow& cam = camera(&target);
        cam.lineOfSightMask = c.mask;
        frames(2);
        expectNear(cam.transform().position(), glm::vec3(0, 1.5f, 0) + behind(0, 20) * c.distance);
        EXPECT_NEAR(cam.transform().eulerAngles().x, 20.0f, 1e-3f);
    }
}

TEST_F(CameraFollowTest, RunnerJumpingOrPitchingMovesNeitherTheCamerasHeightNorItsPitch) {
    AntCameraFollow& cam = camera(&runner);
    EXPECT_FLOAT_EQ(cam.initailY, 0.5f);
    frames(1);
    const float startY = cam.transform().position().y;
    for (float y : {1.5f, 3.0f, -4.0f}) {
        // Moves the runner sideways and forward as well as up or down. The camera must follow x
        // and z while its pivot stays at 1.5, the starting 0.5 plus one metre.
        runner.transform().setPosition({0.5f, y, 6.0f});
        runner.transform().setEulerAngles({-35.0f, 0, 0});
        frames(3);
        EXPECT_FLOAT_EQ(cam.transform().position().y, startY) << "runner at height " << y;
        EXPECT_NEAR(cam.transform().eulerAngles().x, 20.0f, 1e-3f);
        expectNear(cam.transform().position(), glm::vec3(0.5f, 1.5f, 6.0f) + behind(0, 20) * 5.0f);
    }
}

TEST_F(CameraFollowTest, AfterATurnTheCameraSwingsBehindTheShorterWayWithTheSpringsDelay) {
    runner.transform().setEulerAngles({0, 350, 0});
    AntCameraFollow& cam = camera(&runner);
    // Three seconds let the spring settle behind yaw 350, so that the turn below is measured from
    // rest.
    frames(180);
    ASSERT_NEAR(arc(cam.transform().eulerAngles().y, 350.0f), 0.0f, 0.05f);

    // A right turn across north: the camera must go through 0, never round through 180.
    runner.transform().setEulerAngles({0, 80, 0});
    // From 350 to 80 the shorter way is 90 degrees up through 0, so that is the most that can be
    // left to turn.
    float left = 90.0f;
    frames(1);
    EXPECT_GT(arc(350.0f, cam.transform().eulerAngles().y), 0.0f);
    EXPECT_LT(arc(350.0f, cam.transform().eulerAngles().y), 10.0f)
        << "one frame is still well behind";
    // The angle still to go may only shrink and may not pass below zero. The first check catches
    // swinging past the runner, the second any move backwards or round the long way.
    for (int f = 0; f < 240; ++f) {
        frames(1);
        const float now = arc(cam.transform().eulerAngles().y, 80.0f);
        EXPECT_GE(now, -1e-3f) << "overshot at frame " << f;
        EXPECT_LE(now, left + 1e-3f) << "turned back at frame " << f;
        left = now;
    }
    EXPECT_NEAR(left, 0.0f, 0.05f);
    expectNear(cam.transform().position(), glm::vec3(0, 1.5f, 0) + behind(80, 20) * 5.0f, 0.01f);
}

TEST_F(CameraFollowTest, APausedGameHoldsTheCameraAndItFollowsAgainAfter) {
    AntCameraFollow& cam = camera(&runner);
    frames(60);
    world.time().timeScale = 0.0f;
    runner.transform().setEulerAngles({0, 90, 0});
    frames(30);
    EXPECT_NEAR(arc(cam.transform().eulerAngles().y, 0.0f), 0.0f, 1e-3f);
    // A paused frame lasts zero seconds. A spring that divides by the frame's time would leave NaN
    // in its velocity, and the camera could not recover once the game runs again.
    EXPECT_FALSE(std::isnan(cam.yVelocity));
    world.time().timeScale = 1.0f;
    frames(240);
    EXPECT_NEAR(cam.transform().eulerAngles().y, 90.0f, 0.05f);
}

TEST_F(CameraFollowTest, ResultsOrbitTheCameraTowardsTheFrontOnePercentAFrame) {
    AntCameraFollow& cam = camera(&runner);
    cam.refCamDistance = 2.0f;
    cam.refCamHeight = 1.0f;
    cam.refCamAngle = 10.0f;
    // One ordinary frame comes first and must leave the three ref values alone, or the exact
    // results after the first orbit frame would not fit.
    frames(1);
    GameManager::Instance().showStats = true;
    // Per frame, not per second: a slow frame moves it no further than a fast one.
    frames(1, 1.0f / 20);
    // One percent of the way from 0 to -180 is -1.8, and the ref values lose one percent of
    // themselves: 2 becomes 1.98.
    EXPECT_FLOAT_EQ(cam.xOrbitvalue, -1.8f);
    EXPECT_FLOAT_EQ(cam.refCamDistance, 1.98f);
    EXPECT_FLOAT_EQ(cam.refCamHeight, 0.99f);
    EXPECT_FLOAT_EQ(cam.refCamAngle, 9.9f);
    frames(99);
    // With the 99 frames above this is the hundredth. The part left is 0.99 to the power 100,
    // about 0.366, so the orbit stands near -114.
    EXPECT_NEAR(cam.xOrbitvalue, -180.0f * (1.0f - std::pow(0.99f, 100.0f)), 1e-2f);
    float previous = cam.xOrbitvalue;
    for (int f = 0; f < 900; ++f) {
        frames(1);
        ASSERT_LT(cam.xOrbitvalue, previous);
        previous = cam.xOrbitvalue;
    }
    // Now in front of the runner, looking back at it.
    EXPECT_NEAR(previous, -180.0f, 0.1f);
    // Five metres at 20 degrees reach 5 * cos 20, about 4.7 m, along the ground. The ref values
    // have almost faded by now and no longer matter.
    EXPECT_GT(cam.transform().position().z, 4.5f);
    EXPECT_NEAR(std::abs(arc(cam.transform().eulerAngles().y, 180.0f)), 0.0f, 0.5f);
}

TEST_F(CameraFollowTest, WithoutATargetOrWithFollowingOffTheCameraStaysPut) {
    for (bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget ? "following off" : "no target");
        AntCameraFollow& cam = camera(withTarget ? &runner : nullptr);
        // Each pass leaves just one reason to stay put: a missing target with following on, then a
        // target with following off.
        cam.valuesInitialized = !withTarget;
        cam.transform().setPosition({3, 4, 5});
        cam.transform().setEulerAngles({10, 30, 0});
        // Turned on so that an orbit running in spite of either reason would show up in
        // xOrbitvalue.
        GameManager::Instance().showStats = true;
        frames(10);
        expectNear(cam.transform().position(), {3, 4, 5});
        EXPECT_NEAR(cam.transform().eulerAngles().y, 30.0f, 1e-3f);
        EXPECT_EQ(cam.xOrbitvalue, 0.0f);
        if (withTarget) {
            // Turning following on must bring the same camera to life. The runner stands at x 0,
            // so the camera leaves x 3 on the next frame.
            cam.SetInitialProps(2);
            frames(1);
            EXPECT_NE(cam.transform().position().x, 3.0f);
        }
        GameManager::Instance().showStats = false;
    }
}

TEST_F(CameraFollowTest, ANanYawLeavesTheAnglesButStillPlacesTheCamera) {
    AntCameraFollow& cam = camera(&runner);
    frames(5);
    const glm::quat before = cam.transform().rotation();
    // The orbit value feeds the yaw, so this makes the yaw NaN without touching the target.
    cam.xOrbitvalue = std::numeric_limits<float>::quiet_NaN();
    runner.transform().setPosition({3, 0.5f, 7});
    frames(1);
    const glm::quat after = cam.transform().rotation();
    // Two equal unit quaternions have a dot product of 1. NaN in the rotation would fail too,
    // since no comparison with NaN holds.
    EXPECT_NEAR(glm::dot(before, after), 1.0f, 1e-6f);
    expectNear(cam.transform().position(), glm::vec3(3, 1.5f, 7) + behind(0, 20) * 5.0f);
}

}  // namespace
