// One physics step of a race: three runners at 8 m/s along lanes of 210 trigger gates and 90
// solid ground tiles, with the events of the step dispatched.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace {

constexpr float kSpeed = 8.0f;
constexpr float kTrackEnd = 295.0f;

// Counts the gates its runner passes, so the step's events are really delivered.
class GateCounter : public engine::Component {
public:
    void onTriggerEnter(engine::Collider&) override { ++enters; }
    long enters = 0;
};

struct Race {
    Race() {
        world.addSystem(&physics);
        const float lanes[] = {-2.0f, 0.0f, 2.0f};
        for (float x : lanes) {
            for (int i = 0; i < 30; ++i) {  // 90 solid boxes
                auto& tile = world.createObject("Tile");
                tile.transform().setPosition({x, 0.0f, 5.0f + 10.0f * i});
                tile.addComponent<engine::BoxCollider>().setSize({1.8f, 1.0f, 10.0f});
            }
            for (int i = 0; i < 70; ++i) {  // 210 triggers
                auto& gate = world.createObject("Gate");
                gate.transform().setPosition({x, 1.5f, 2.0f + 4.2f * i});
                auto& box = gate.addComponent<engine::BoxCollider>();
                box.setSize({1.8f, 2.0f, 0.2f});
                box.setIsTrigger(true);
            }
            auto& runner = world.createObject("Runner");
            runner.transform().setPosition({x, 1.5f, 0.5f});
            runner.addComponent<engine::CapsuleCollider>();
            auto& rb = runner.addComponent<engine::RigidBody>();
            rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
            counters.push_back(&runner.addComponent<GateCounter>());
            bodies.push_back(&rb);
        }
        for (int i = 0; i < 50; ++i) step();  // settled on the ground and running
    }

    // What the runners' controllers do in their fixed hook, then the step.
    void step() {
        for (auto* rb : bodies) {
            if (rb->transform().position().z > kTrackEnd)
                rb->transform().translate({0, 0, -kTrackEnd});
            rb->setVelocity({0.0f, rb->velocity().y, kSpeed});
        }
        physics.fixedStep(engine::Time::kFixedStep);
    }

    long enters() const {
        long total = 0;
        for (auto* c : counters) total += c->enters;
        return total;
    }

    engine::World world;
    engine::PhysicsWorld physics;
    std::vector<engine::RigidBody*> bodies;
    std::vector<GateCounter*> counters;
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    Race race;
    const long before = race.enters();
    for (auto _ : state) race.step();
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(race.enters() - before) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsFixedStep);

// A ground probe under each runner, as a controller might cast every frame.
void BM_PhysicsRaycastGround(benchmark::State& state) {
    Race race;
    engine::RaycastHit hit;
    for (auto _ : state)
        for (auto* rb : race.bodies)
            benchmark::DoNotOptimize(race.physics.raycast(
                rb->transform().position(), {0, -1, 0}, 2.0f, engine::LayerMask::kEverything, hit));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(race.bodies.size()));
}
BENCHMARK(BM_PhysicsRaycastGround);

}  // namespace
