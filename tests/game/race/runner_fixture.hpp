/*
 * Builds a small world by hand, with no scene loaded, so that a test can put a runner in a chosen
 * state and watch a single rule. A test adds ground, runners and trigger volumes as it needs them,
 * then steps time with frames() or calls the runner's methods directly. What the runner asks of
 * its level lands in ControllerDouble as lists and a count, which the test reads afterwards.
 */
#pragma once
// One runner in a bare world, with a controller double, for the runner's rules.
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "game/race/ai_manager.hpp"
#include "game/race/player_manager.hpp"
#include "game/race/race_controller.hpp"
#include "game/state/game_manager.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace racetest {

// Records what a runner asks of the level.
class ControllerDouble : public engine::Component, public game::RaceController {
public:
    struct Grade {
        std::string text;
        glm::vec4 color;
    };
    void PlayerAction(const std::string& text, glm::vec4 color) override {
        grades.push_back({text, color});
    }
    // Keeps the two pointers and respawns nothing; they are good only while the world still holds
    // the objects.
    void ReSpawnPlayer(engine::GameObject* ragDoll, engine::GameObject* player) override {
        respawns.push_back({ragDoll, player});
    }
    void CheckLevelStatus() override { ++levelChecks; }

    std::vector<Grade> grades;
    std::vector<std::pair<engine::GameObject*, engine::GameObject*>> respawns;
    int levelChecks = 0;
};

class RunnerWorld {
public:
    explicit RunnerWorld(bool withController = true) : runtime(true) {
        GameManager::Instance().Initialized = true;
        // Created before any runner, so that it is already in the world when one starts up.
        if (withController)
            controller = &runtime.world.createObject("Controller").addComponent<ControllerDouble>();
    }
    // Clears the objects while the rest of the runtime still stands; the members then go in
    // reverse order, the runtime before fresh and data.
    ~RunnerWorld() { runtime.world.clear(); }

    // A runner like the prefab's: capsule, locked body, animator. Created active, so it starts up.
    template <class Controller = game::PlayerManager>
    Controller& runner(const std::string& name = "Runner", glm::vec3 at = {0, 0, 0}) {
        engine::GameObject& o = runtime.world.createObject(name);
        // Kept off until the end, so that start-up finds the components and fields set below
        // already in place.
        o.setActive(false);
        o.transform().setPosition(at);
        auto& capsule = o.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(1.8f);
        // A centre at half the height of 1.8 puts the capsule's foot at the object's origin.
        capsule.setCenter({0, 0.9f, 0});
        auto& body = o.addComponent<engine::RigidBody>();
        body.mass = 60;
        body.friction = 0;
        body.freezeRotationX = body.freezeRotationY = body.freezeRotationZ = true;
        o.addComponent<engine::Animator>("anim/runner_controller.json");
        auto& runner = o.addComponent<Controller>();
        if constexpr (std::is_same_v<Controller, game::AIManager>)
            runner.playerType = game::BaseBehaviour::PlayerType::LeftAI;
        // A mask with bit 8 alone, the layer that ground() puts its slab on.
        runner.detectLayer = 1u << 8;
        o.setActive(true);
        return runner;
    }

    // A trigger volume with a tag; its collider is what the runner's trigger rules receive.
    engine::BoxCollider& volume(const std::string& tag, glm::vec3 at = {0, 1, 0}) {
        engine::GameObject& o = runtime.world.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        return box;
    }

    engine::GameObject& ground(float length = 200) {
        engine::GameObject& o = runtime.world.createObject("Ground");
        o.setLayer(8);
        // With the default length of 200 the slab reaches from z = -10 to z = 190, and its top
        // lies at y = 0.
        o.transform().setPosition({0, -0.5f, length / 2 - 10});
        o.transform().setLocalScale({20, 1, length});
        o.addComponent<engine::BoxCollider>();
        return o;
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) runtime.world.frame(dt);
    }

    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime;
    ControllerDouble* controller = nullptr;
};

}  // namespace racetest
