// The gameplay scene: building it from its file, and a level raced headless by the bot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "bench_support.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/scene_file.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace {

using bench::useTempData;

// Background load as the loading panel sees it: frames until the scene has switched in, and
// its first frame, which builds the track of the level raced (the argument, from 1).
void LoadGameplaySceneInTheBackground(benchmark::State& state) {
    useTempData();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
        SaveData::Instance().LevelsUnlocked = static_cast<int>(state.range(0));
        Zorv_SaveLoad::SaveProgress();
        app::Runtime runtime(true);
        runtime.scenes.loadRegistry();
        engine::clearSceneFileCache();
        state.ResumeTiming();
        auto load = runtime.scenes.loadSceneAsync("MyGamePlay");
        frames = 0;
        while (!load->isDone && load->error.empty()) {
            runtime.world.frame(1.0f / 60);
            ++frames;
        }
        runtime.world.frame(1.0f / 60);  // the first frame of the new scene
        state.PauseTiming();
        runtime.world.clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(LoadGameplaySceneInTheBackground)
    ->Arg(1)
    ->Arg(SaveData::kLevelCount)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void RaceLevelTwoHeadless(benchmark::State& state) {
    useTempData();
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
        SaveData::Instance().LevelsUnlocked = 2;
        Zorv_SaveLoad::SaveProgress();
        engine::Random::seed(9);
        app::Runtime runtime(true);
        runtime.scenes.loadRegistry();
        runtime.scenes.loadScene("MyGamePlay");
        app::Autoplay autoplay(runtime.world, runtime.scenes);
        autoplay.set(std::string("perfect"));
        runtime.world.frame(1.0f / 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double t0 = runtime.world.time().time;
        for (int f = 0; f < 60 * 60 && !GameManager::Instance().showStats; ++f)
            runtime.world.frame(1.0f / 60);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += runtime.world.time().time - t0;
    }
    state.counters["race_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(RaceLevelTwoHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
