// The shipped ragdoll: a jointed body that takes the runner's pose, falls, keeps its joints and
// comes to rest; and the load errors that keep a broken one from reaching the moment of dying.
#include <gtest/gtest.h>

#include <cmath>

#include "app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Ragdoll : public ::testing::Test {
protected:
    TempFolder data;
    FreshGame fresh{data};
};

// Poses the runner, spawns its ragdoll and steps four seconds of play. Joint bends are checked in
// every frame, because a joint can give way under the impact and recover, while rest is judged in
// the last frame alone.
TEST_F(Ragdoll, TakesTheRunnersPoseThenFallsKeepsItsJointsAndComesToRest) {
    app::Runtime runtime(true);
    Zorv_SaveLoad::SaveProgress();
    runtime.scenes.loadRegistry();
    ASSERT_TRUE(runtime.scenes.loadScene("MyGamePlay"));
    for (int i = 0; i < 3; ++i) runtime.world.frame(1.0f / 60);
    runtime.world.time().timeScale = 1.0f;  // past the first level's instruction
    engine::GameObject* player = runtime.world.find("Player");
    auto* runner = player->getComponent<game::BaseBehaviour>();
    // Lift the runner as a crash over a hurdle would find it, and lean its torso.
    player->transform().setPosition(player->transform().position() + glm::vec3(0, 0.8f, 0));
    // The turn is about the torso's own pivot, so its children move while its position does not;
    // the position check further down measures the 0.8 lift.
    runtime.world.find("Player/Body/Hips/Torso")->transform().setLocalEulerAngles({25, 0, 0});
    // The lift and the lean have to come first, since the doll takes its pose in this call and
    // nothing later in the test places it.
    runner->SpawnRagDoll();
    player->setActive(false);
    engine::GameObject* doll = runner->spawnedRagdoll;
    ASSERT_NE(doll, nullptr);

    // Every part stands where the runner's part of the same name stood.
    const char* parts[] = {"Hips",      "Torso",     "Head",      "UpperArmL",
                           "LowerArmL", "UpperArmR", "LowerArmR", "UpperLegL",
                           "LowerLegL", "UpperLegR", "LowerLegR"};
    for (const char* name : parts) {
        engine::GameObject* part = doll->find(name);
        ASSERT_NE(part, nullptr) << name;
        ASSERT_NE(part->getComponent<engine::RigidBody>(), nullptr) << name;
    }
    const float headStart = doll->find("Head")->transform().position().y;
    // Read before the world steps again, while the doll has not yet begun to fall. The runner is
    // switched off, but its transforms still hold the pose.
    const glm::vec3 torsoAt = runtime.world.find("Player/Body/Hips/Torso")->transform().position();
    EXPECT_LT(glm::distance(doll->find("Torso")->transform().position(), torsoAt), 1e-4f);

    std::vector<engine::Joint*> joints;
    for (const char* name : parts)
        if (auto* joint = doll->find(name)->getComponent<engine::Joint>()) joints.push_back(joint);
    // Ten joints are enough to tie eleven bodies together, so one part carries none. The count
    // also keeps the loop below from passing on an empty list.
    ASSERT_EQ(joints.size(), 10u);

    // Starts huge so that the last check fails unless the final frame really measured the speeds.
    float settledSpeed = 1e9f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        runtime.world.frame(1.0f / 60);
        for (engine::Joint* joint : joints) {
            const glm::vec2 bend = joint->swingAndTwist();
            const float slack = 20.0f;  // the solver lets a joint give a little under the impact
            if (joint->kind == engine::Joint::Kind::ConeTwist) {
                EXPECT_LE(bend.x, joint->swingLimit + slack)
                    << joint->gameObject().name() << " frame " << frame;
            } else {
                // The sign is dropped and the wider limit is used: limits of -5 and 150 allow 150
                // + 20 = 170 degrees in either direction.
                const float bendAngle = std::abs(bend.y);
                EXPECT_LE(
                    bendAngle,
                    std::max(std::abs(joint->lowerLimit), std::abs(joint->upperLimit)) + slack)
                    << joint->gameObject().name() << " frame " << frame;
            }
        }
        if (frame == 4 * 60 - 1) {
            settledSpeed = 0.0f;
            for (const char* name : parts) {
                auto* body = doll->find(name)->getComponent<engine::RigidBody>();
                // Has to precede the maximum: std::max(settledSpeed, NaN) returns settledSpeed, so
                // a body whose velocity is NaN would otherwise count as still.
                ASSERT_TRUE(finite(body->velocity())) << name;
                ASSERT_TRUE(finite(doll->find(name)->transform().position())) << name;
                settledSpeed = std::max(settledSpeed, glm::length(body->velocity()));
            }
        }
    }
    EXPECT_LT(doll->find("Head")->transform().position().y, headStart - 0.5f);  // it fell
    EXPECT_LT(settledSpeed, 0.15f);                                             // and lies still
}

// Writes three broken dolls to disk and loads each one: a joint whose target does not exist, one
// whose target has only a collider, and one whose own part has no body.
TEST_F(Ragdoll, AJointNamingNoPartOrAPartWithoutABodyIsALoadError) {
    struct Case {
        const char* scene;
        const char* error;
    } cases[] = {
        {R"({ "objects": [ { "name": "Doll", "children": [
             { "name": "Hips", "components": [ { "type": "RigidBody" } ] },
             { "name": "Torso", "components": [ { "type": "RigidBody" },
               { "type": "Joint", "connectedBody": { "ref": "Doll/Chest" } } ] } ] } ] })",
         "Doll/Chest"},
        {R"({ "objects": [ { "name": "Doll", "children": [
             { "name": "Hips", "components": [ { "type": "BoxCollider" } ] },
             { "name": "Torso", "components": [ { "type": "RigidBody" },
               { "type": "Joint", "connectedBody": { "ref": "Doll/Hips" } } ] } ] } ] })",
         "'Hips' has no RigidBody"},
        {R"({ "objects": [ { "name": "Doll", "children": [
             { "name": "Hips", "components": [ { "type": "RigidBody" } ] },
             { "name": "Torso", "components": [
               { "type": "Joint", "connectedBody": { "ref": "Doll/Hips" } } ] } ] } ] })",
         "has no RigidBody"},
    };
    app::Runtime runtime(true);
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "scenes/broken_doll" + std::to_string(n++) + ".json";
        data.write(file, c.scene);
        auto scene = engine::loadSceneFile((data / file).string(), "Broken");
        ASSERT_FALSE(scene) << c.scene;
        EXPECT_NE(scene.error().find(c.error), std::string::npos) << scene.error();
        // The joint sits on Torso in all three cases, so the message has to name the part that
        // carries it as well as the cause.
        EXPECT_NE(scene.error().find("Torso"), std::string::npos) << scene.error();
    }
}

}  // namespace
