// Each level of the gameplay scene raced headless by the perfect bot, from the start to the
// human runner's finish line: the whole fixed step (every component's fixed hook, the physics
// step and its callbacks), the whole frame, and race seconds per wall second. Beside it, a bare
// Bullet world holding copies of the level's bodies, shapes and poses at the start is stepped at
// 0.02 s, so "step_vs_bare_bullet" is what the engine and the game add over bodies at rest. A
// second bare world follows a second run of the same race (same seed, same bot): after every
// frame it takes the level's objects as they are then (poses, velocities, sleep states, objects
// added and freed, so runners and moving platforms on their recorded paths) and takes as many
// steps as the race did, its trigger pairs ending at the broadphase:
// "step_vs_bare_bullet_same_race" compares with the least any engine on Bullet pays to step the
// race and know which triggers a runner is in. That run is timed for nothing else: work between its
// frames would let the game's background threads finish unseen. "step_vs_its_bullet" is the step
// against Bullet's own part of it, as Bullet's tick callbacks see it: what the engine and the game
// add to a step of the race itself.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "bench_support.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace {

using bench::percentile;
using bench::useTempData;

using Clock = std::chrono::steady_clock;

// Bullet's dispatcher, or one with which a pair holding a trigger is found by the broadphase and
// goes no further.
class FloorDispatcher : public btCollisionDispatcher {
public:
    FloorDispatcher(btCollisionConfiguration* config, bool triggersAtBroadphase)
        : btCollisionDispatcher(config), triggersAtBroadphase_(triggersAtBroadphase) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (triggersAtBroadphase_ && ((a->getCollisionFlags() | b->getCollisionFlags()) &
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }

private:
    bool triggersAtBroadphase_;
};

// The same bodies as a running scene, in a Bullet world of their own with nothing around it.
class BareBulletWorld {
public:
    explicit BareBulletWorld(const btDiscreteDynamicsWorld& source,
                             bool triggersAtBroadphase = false)
        : dispatcher_(&config_, triggersAtBroadphase),
          world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(source.getGravity());
        world_.setForceUpdateAllAabbs(
            source.getForceUpdateAllAabbs());  // sleeping statics stay put
        // The engine's pair filter (layers, triggers against statics) decides which pairs Bullet
        // looks at; the copies carry the same user data, so it decides the same here.
        btOverlappingPairCache* sourcePairs =
            const_cast<btDiscreteDynamicsWorld&>(source).getPairCache();
        world_.getPairCache()->setOverlapFilterCallback(sourcePairs->getOverlapFilterCallback());
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) add(*objects[i]);
    }
    ~BareBulletWorld() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    // Takes in the source's objects as they are now: the same poses, velocities and sleep
    // states; copies of freed objects go (before the filter could look at their colliders),
    // objects added or re-shaped since come in.
    void mirror(const btDiscreteDynamicsWorld& source) {
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        std::unordered_map<const btCollisionObject*, int> present;
        present.reserve(static_cast<size_t>(objects.size()));
        for (int i = 0; i < objects.size(); ++i) present.emplace(objects[i], i);
        for (auto it = copyOf_.begin(); it != copyOf_.end();) {
            const auto found = present.find(it->first);
            const btCollisionObject* from =
                found == present.end() ? nullptr : objects[found->second];
            if (from && it->second->getCollisionShape() == from->getCollisionShape() &&
                it->second->getUserPointer() == from->getUserPointer()) {
                ++it;
                continue;
            }
            world_.removeCollisionObject(it->second);
            std::erase_if(objects_, [&](auto& o) { return o.get() == it->second; });
            it = copyOf_.erase(it);
        }
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* from = objects[i];
            auto found = copyOf_.find(from);
            if (found == copyOf_.end()) {
                add(*from);
                continue;
            }
            btCollisionObject& to = *found->second;
            if (to.getCollisionFlags() != from->getCollisionFlags())
                to.setCollisionFlags(from->getCollisionFlags());
            if (to.getActivationState() != from->getActivationState())
                to.forceActivationState(from->getActivationState());
            const btRigidBody* body = btRigidBody::upcast(from);
            if (body) {
                btRigidBody& copy = *btRigidBody::upcast(&to);
                copy.setLinearVelocity(body->getLinearVelocity());
                copy.setAngularVelocity(body->getAngularVelocity());
            }
            const btTransform& pose = from->getWorldTransform();
            if (!(to.getWorldTransform() == pose)) {
                to.setWorldTransform(pose);
                to.setInterpolationWorldTransform(pose);
                world_.updateSingleAabb(&to);
            }
        }
    }

    static void copyUserData(const btCollisionObject& from, btCollisionObject& to) {
        to.setUserPointer(from.getUserPointer());
        to.setUserIndex(from.getUserIndex());
        to.setUserIndex2(from.getUserIndex2());
    }

    void add(const btCollisionObject& source) {
        const btCollisionObject* from = &source;
        const btBroadphaseProxy* proxy = from->getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : -1;
        const int mask = proxy ? proxy->m_collisionFilterMask : -1;
        if (const btRigidBody* body = btRigidBody::upcast(from)) {
            const btScalar inverseMass = body->getInvMass();
            btRigidBody::btRigidBodyConstructionInfo info(
                inverseMass > 0 ? 1 / inverseMass : 0, nullptr,
                const_cast<btCollisionShape*>(body->getCollisionShape()), body->getLocalInertia());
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
            copyOf_[from] = copy.get();
            objects_.push_back(std::move(copy));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(from->getCollisionShape()));
            copy->setWorldTransform(from->getWorldTransform());
            copy->setCollisionFlags(from->getCollisionFlags());
            copy->forceActivationState(from->getActivationState());
            copyUserData(*from, *copy);
            world_.addCollisionObject(copy.get(), group, mask);
            copyOf_[from] = copy.get();
            objects_.push_back(std::move(copy));
        }
    }

    double stepMicroseconds() {
        const auto start = Clock::now();
        world_.stepSimulation(0.02f, 0, 0.02f);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

private:
    btDefaultCollisionConfiguration config_;
    FloorDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copyOf_;  // by source
};

// Times Bullet's own part of each step of a running world (from its pre-tick to its tick
// callback), so the rest of the engine's step shows apart from it.
class BulletStepClock {
public:
    BulletStepClock(btDiscreteDynamicsWorld& world, std::vector<double>& out)
        : world_(world), out_(out) {
        world_.setInternalTickCallback(&BulletStepClock::before, this, true);
        world_.setInternalTickCallback(&BulletStepClock::after, this, false);
    }
    ~BulletStepClock() {
        world_.setInternalTickCallback(nullptr, nullptr, true);
        world_.setInternalTickCallback(nullptr, nullptr, false);
    }

private:
    static void before(btDynamicsWorld* world, btScalar) {
        static_cast<BulletStepClock*>(world->getWorldUserInfo())->start_ = Clock::now();
    }
    static void after(btDynamicsWorld* world, btScalar) {
        auto& self = *static_cast<BulletStepClock*>(world->getWorldUserInfo());
        self.out_.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - self.start_).count());
    }
    btDiscreteDynamicsWorld& world_;
    std::vector<double>& out_;
    Clock::time_point start_;
};

// What one or more races measured.
struct RaceFigures {
    std::vector<double> steps, bullet, bare, sameRace, frames;  // microseconds
    double simulated = 0, wall = 0;                             // seconds
};

// Steps of the bare world per race: its median settles long before.
constexpr int kBareSteps = 1500;

// Races a level of a gameplay scene to the human's finish; false with the reason on failure.
// Following, it only steps the bare world that follows the race (out.sameRace).
bool race(const char* scene, int level, int maxFrames, RaceFigures& out, std::string& error,
          bool follow = false) {
    GameManager::Instance() = GameManager{};
    SaveData::Instance() = SaveData{};
    Zorv_SaveLoad::LoadOnce();  // a new game, as a first launch makes it
    SaveData::Instance().LevelsUnlocked = level;
    engine::Random::seed(9);
    app::Runtime runtime(true);
    runtime.scenes.loadRegistry();
    runtime.scenes.registerScene("BenchLongLevel", "scenes/bench_long_level.json");
    runtime.scenes.loadScene(scene);
    app::Autoplay autoplay(runtime.world, runtime.scenes);
    autoplay.set(std::string("perfect"));
    runtime.world.frame(1.0f / 60);  // the scene switches in
    runtime.world.frame(1.0f / 60);  // and starts
    if (GameManager::Instance().selectedLevel != level - 1) {
        error = "the gameplay scene has fewer levels";
        return false;
    }
    if (!follow) {
        // Stepped before the race: its copies share the shapes and pair filter of colliders the
        // race frees (a coin picked up, a capsule rebuilt to slide).
        BareBulletWorld bareWorld(runtime.physics.bulletWorld());
        for (int i = 0; i < kBareSteps; ++i) out.bare.push_back(bareWorld.stepMicroseconds());
    }
    std::vector<double> raceSteps;
    runtime.world.recordFixedSteps(&raceSteps);
    std::optional<BulletStepClock> bulletClock;
    if (!follow)
        bulletClock.emplace(const_cast<btDiscreteDynamicsWorld&>(runtime.physics.bulletWorld()),
                            out.bullet);
    // Made only when following: mirroring drops the copies of freed objects before they dangle.
    std::optional<BareBulletWorld> follower;
    if (follow) follower.emplace(runtime.physics.bulletWorld(), true);
    size_t followed = 0;  // race steps the follower has taken too
    const auto start = Clock::now();
    const double t0 = runtime.world.time().time;
    int f = 0;
    for (; f < maxFrames && !GameManager::Instance().showStats; ++f) {
        const auto frameStart = Clock::now();
        runtime.world.frame(1.0f / 60);
        const auto frameEnd = Clock::now();
        if (!follow) {
            out.frames.push_back(
                std::chrono::duration<double, std::micro>(frameEnd - frameStart).count());
            continue;
        }
        follower->mirror(runtime.physics.bulletWorld());
        for (; followed < raceSteps.size(); ++followed)
            out.sameRace.push_back(follower->stepMicroseconds());
    }
    runtime.world.recordFixedSteps(nullptr);
    if (!follow) {
        out.wall += std::chrono::duration<double>(Clock::now() - start).count();
        out.simulated += runtime.world.time().time - t0;
        out.steps.insert(out.steps.end(), raceSteps.begin(), raceSteps.end());
    }
    if (f == maxFrames) {
        error = "the race did not finish";
        return false;
    }
    return true;
}

void report(benchmark::State& state, const RaceFigures& r) {
    state.counters["step_us_median"] = percentile(r.steps, 0.5);
    state.counters["step_us_p99"] = percentile(r.steps, 0.99);
    state.counters["bullet_in_step_us_median"] = percentile(r.bullet, 0.5);
    state.counters["step_vs_its_bullet"] = percentile(r.steps, 0.5) / percentile(r.bullet, 0.5);
    state.counters["bare_bullet_us_median"] = percentile(r.bare, 0.5);
    state.counters["step_vs_bare_bullet"] = percentile(r.steps, 0.5) / percentile(r.bare, 0.5);
    state.counters["bare_bullet_same_race_us_median"] = percentile(r.sameRace, 0.5);
    state.counters["step_vs_bare_bullet_same_race"] =
        percentile(r.steps, 0.5) / percentile(r.sameRace, 0.5);
    state.counters["frame_us_median"] = percentile(r.frames, 0.5);
    state.counters["frame_us_p99"] = percentile(r.frames, 0.99);
    state.counters["race_s"] = r.simulated / static_cast<double>(state.iterations());
    state.counters["race_s_per_wall_s"] = r.simulated / r.wall;
}

constexpr int kRaceFrames = 60 * 180;

void RaceLevel(benchmark::State& state) {
    useTempData();
    const int level = static_cast<int>(state.range(0));
    RaceFigures figures;
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        const bool raced = race("MyGamePlay", level, kRaceFrames, figures, error) &&
                           race("MyGamePlay", level, kRaceFrames, figures, error, true);
        state.ResumeTiming();
        if (!raced) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    report(state, figures);
}
BENCHMARK(RaceLevel)
    ->DenseRange(1, 10)
    ->Arg(20)
    ->Arg(SaveData::kLevelCount)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The bench-only level twenty times as long as the last one (tools/build_bench_level.py), each
// iteration beside a race of the last level, so "step_vs_last_level" compares steps of one run.
void RaceLongLevel(benchmark::State& state) {
    useTempData();
    RaceFigures figures, last;
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        const bool raced = race("MyGamePlay", SaveData::kLevelCount, kRaceFrames, last, error) &&
                           race("BenchLongLevel", 1, 20 * kRaceFrames, figures, error) &&
                           race("BenchLongLevel", 1, 20 * kRaceFrames, figures, error, true);
        state.ResumeTiming();
        if (!raced) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    report(state, figures);
    state.counters["last_level_step_us_median"] = percentile(last.steps, 0.5);
    state.counters["step_vs_last_level"] =
        percentile(figures.steps, 0.5) / percentile(last.steps, 0.5);
}
BENCHMARK(RaceLongLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
