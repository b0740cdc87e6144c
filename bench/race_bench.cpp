// The test track raced headless by three runners, the bot playing the human one: time per
// physics step (with every trigger), per frame of game logic, and race seconds per wall second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/runtime.hpp"
#include "bench_support.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "game/race/race_bot.hpp"
#include "game/state/game_manager.hpp"

namespace {

using bench::percentile;

using Clock = std::chrono::steady_clock;

// Runs the physics step itself so its share of the frame can be timed apart.
class TimedPhysics : public engine::FrameSystem {
public:
    // Holds a reference only, so the wrapped physics must outlive this object.
    explicit TimedPhysics(engine::PhysicsWorld& physics) : physics_(physics) {}
    void fixedStep(float dt) override {
        const auto start = Clock::now();
        physics_.fixedStep(dt);
        // One entry per fixed step, in microseconds, so a caller can tell which steps a frame ran
        // by comparing the vector's size before and after.
        steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::vector<double> steps;

private:
    engine::PhysicsWorld& physics_;
};

void RaceTestTrack(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/tidesprint-bench-XXXXXX";
    engine::DataFolder::setOverride(::mkdtemp(pattern));
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    std::vector<double> steps, frames;
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same seed before each race, so the iterations draw from the same random sequence.
        engine::Random::seed(5);
        GameManager::Instance() = GameManager{};
        app::Runtime runtime(true);
        // The runtime's own physics leaves the world before the timing wrapper joins it. With both
        // registered, each fixed step would advance the physics twice.
        runtime.world.removeSystem(&runtime.physics);
        TimedPhysics timed(runtime.physics);
        runtime.world.addSystem(&timed);
        runtime.scenes.loadRegistry();
        runtime.scenes.loadScene("TestTrack");
        runtime.world.frame(1.0f / 60);
        engine::GameObject* player = runtime.world.find("Player");
        if (!player) {
            state.SkipWithError("the test track did not load");
            break;
        }
        player->addComponent<game::RaceBot>();
        state.ResumeTiming();

        const auto raceStart = Clock::now();
        // At most 5400 frames of 1/60 s, which is 90 simulated seconds, in case the player never
        // finishes.
        for (int f = 0; f < 60 * 90; ++f) {
            const size_t stepsBefore = timed.steps.size();
            const auto start = Clock::now();
            runtime.world.frame(1.0f / 60);
            double frame = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            // Takes off only the steps this frame ran: a 900 us frame with two 200 us steps leaves
            // 500 us of logic. A frame without a step keeps its full time.
            for (size_t s = stepsBefore; s < timed.steps.size(); ++s) frame -= timed.steps[s];
            frames.push_back(frame);
            if (player->getComponent<game::BaseBehaviour>()->isFinished) break;
        }
        wall += std::chrono::duration<double>(Clock::now() - raceStart).count();
        simulated += runtime.world.time().time;
        steps.insert(steps.end(), timed.steps.begin(), timed.steps.end());
        state.PauseTiming();
        // The wrapper is declared after the runtime and so destroyed before it; the world must let
        // go of it first.
        runtime.world.removeSystem(&timed);
        runtime.world.addSystem(&runtime.physics);
        state.ResumeTiming();
    }
    state.counters["step_us_median"] = percentile(steps, 0.5);
    state.counters["step_us_p99"] = percentile(steps, 0.99);
    state.counters["frame_logic_us_median"] = percentile(frames, 0.5);
    state.counters["frame_logic_us_p99"] = percentile(frames, 0.99);
    // Simulated seconds over wall seconds, summed over the races: 90 s raced in 3 s gives 30.
    state.counters["race_s_per_wall_s"] = simulated / wall;
    engine::log::setConsole(true);
}
BENCHMARK(RaceTestTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
