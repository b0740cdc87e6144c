// Each level of the gameplay scene raced headless by the perfect bot, from the start to the
// human runner's finish line: the whole fixed step (every component's fixed hook, the physics
// step and its callbacks), the whole frame, and race seconds per wall second. Beside it, a bare
// Bullet world holding copies of the level's bodies, shapes and poses is stepped at 0.02 s as
// often as the race stepped, so "step_vs_bare_bullet" is what the engine and the game add.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void useTempData() {
    static bool done = false;
    if (done) return;
    char pattern[] = "/tmp/tidesprint-bench-XXXXXX";
    engine::DataFolder::setOverride(::mkdtemp(pattern));
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    engine::log::setConsole(false);
    done = true;
}

// The same bodies as a running scene, in a Bullet world of their own with nothing around it.
class BareBulletWorld {
public:
    explicit BareBulletWorld(const btDiscreteDynamicsWorld& source)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(source.getGravity());
        // The engine's pair filter (layers, triggers against statics) decides which pairs Bullet
        // looks at; the copies carry the same user data, so it decides the same here.
        btOverlappingPairCache* sourcePairs =
            const_cast<btDiscreteDynamicsWorld&>(source).getPairCache();
        world_.getPairCache()->setOverlapFilterCallback(sourcePairs->getOverlapFilterCallback());
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* from = objects[i];
            const btBroadphaseProxy* proxy = from->getBroadphaseHandle();
            const int group = proxy ? proxy->m_collisionFilterGroup : -1;
            const int mask = proxy ? proxy->m_collisionFilterMask : -1;
            if (const btRigidBody* body = btRigidBody::upcast(from)) {
                const btScalar inverseMass = body->getInvMass();
                btRigidBody::btRigidBodyConstructionInfo info(
                    inverseMass > 0 ? 1 / inverseMass : 0, nullptr,
                    const_cast<btCollisionShape*>(body->getCollisionShape()),
                    body->getLocalInertia());
                info.m_startWorldTransform = body->getWorldTransform();
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setCollisionFlags(body->getCollisionFlags());
                copy->setLinearVelocity(body->getLinearVelocity());
                copy->setAngularVelocity(body->getAngularVelocity());
                copy->setAngularFactor(body->getAngularFactor());
                copy->setLinearFactor(body->getLinearFactor());
                copy->setActivationState(body->getActivationState());
                copyUserData(*body, *copy);
                world_.addRigidBody(copy.get(), group, mask);
                objects_.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(from->getCollisionShape()));
                copy->setWorldTransform(from->getWorldTransform());
                copy->setCollisionFlags(from->getCollisionFlags());
                copyUserData(*from, *copy);
                world_.addCollisionObject(copy.get(), group, mask);
                objects_.push_back(std::move(copy));
            }
        }
    }
    ~BareBulletWorld() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    static void copyUserData(const btCollisionObject& from, btCollisionObject& to) {
        to.setUserPointer(from.getUserPointer());
        to.setUserIndex(from.getUserIndex());
        to.setUserIndex2(from.getUserIndex2());
    }

    double stepMicroseconds() {
        const auto start = Clock::now();
        world_.stepSimulation(0.02f, 0, 0.02f);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void RaceLevel(benchmark::State& state) {
    useTempData();
    const int level = static_cast<int>(state.range(0));
    std::vector<double> steps, bare, frames;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
        Zorv_SaveLoad::LoadOnce();  // a new game, as a first launch makes it
        SaveData::Instance().LevelsUnlocked = level;
        engine::Random::seed(9);
        app::Runtime runtime(true);
        runtime.scenes.loadRegistry();
        runtime.scenes.loadScene("MyGamePlay");
        app::Autoplay autoplay(runtime.world, runtime.scenes);
        autoplay.set(std::string("perfect"));
        runtime.world.frame(1.0f / 60);  // the scene switches in
        runtime.world.frame(1.0f / 60);  // and starts
        if (GameManager::Instance().selectedLevel != level - 1) {
            state.SkipWithError("the gameplay scene has fewer levels");
            break;
        }
        BareBulletWorld bareWorld(runtime.physics.bulletWorld());
        std::vector<double> raceSteps;
        runtime.world.recordFixedSteps(&raceSteps);
        state.ResumeTiming();

        const auto start = Clock::now();
        const double t0 = runtime.world.time().time;
        for (int f = 0; f < 60 * 180 && !GameManager::Instance().showStats; ++f) {
            const auto frameStart = Clock::now();
            runtime.world.frame(1.0f / 60);
            frames.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count());
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += runtime.world.time().time - t0;

        state.PauseTiming();
        runtime.world.recordFixedSteps(nullptr);
        steps.insert(steps.end(), raceSteps.begin(), raceSteps.end());
        for (size_t i = 0; i < raceSteps.size(); ++i) bare.push_back(bareWorld.stepMicroseconds());
        state.ResumeTiming();
    }
    state.counters["step_us_median"] = percentile(steps, 0.5);
    state.counters["step_us_p99"] = percentile(steps, 0.99);
    state.counters["bare_bullet_us_median"] = percentile(bare, 0.5);
    state.counters["step_vs_bare_bullet"] = percentile(steps, 0.5) / percentile(bare, 0.5);
    state.counters["frame_us_median"] = percentile(frames, 0.5);
    state.counters["frame_us_p99"] = percentile(frames, 0.99);
    state.counters["race_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["race_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(RaceLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
