// The game as a player meets it: the process started cold onto its first screen, each scene
// switch of the way through the menus, and the memory of a whole session.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/scene_file.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string freshFolder() {
    char pattern[] = "/tmp/tidesprint-bench-XXXXXX";
    return ::mkdtemp(pattern);
}

struct ProcessRun {
    int exitCode = -1;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs the game executable with these arguments; wall time and peak resident memory of the child.
ProcessRun runGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{TIDESPRINT_EXECUTABLE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakMegabytes = usage.ru_maxrss / 1024.0;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

bool hasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs a display: run under xvfb-run");
    return false;
}

// A first launch: the window opens and draws the consent dialog once, then the process ends.
void ColdStartToConsentFrame(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    ProcessRun run;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = freshFolder();
        state.ResumeTiming();
        run = runGame({"--data-dir", data, "--frames", "1", "--screenshot", data + "/first.png"});
        if (run.exitCode != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
    state.counters["peak_MB"] = run.peakMegabytes;
}
BENCHMARK(ColdStartToConsentFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Background load of each scene from the one before it on the way through the game, as its
// loading panel sees it: frames until the new scene has switched in, plus its first frame.
void SwitchScene(benchmark::State& state, const char* from, const char* to) {
    static const std::string data = freshFolder();
    engine::DataFolder::setOverride(data);
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    engine::log::setConsole(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
        app::Runtime runtime(true);
        runtime.scenes.loadRegistry();
        engine::clearSceneFileCache();
        if (!runtime.scenes.loadScene(from)) {
            state.SkipWithError("scene missing");
            break;
        }
        for (int f = 0; f < 3; ++f) runtime.world.frame(1.0f / 60);
        state.ResumeTiming();
        auto load = runtime.scenes.loadSceneAsync(to);
        frames = 0;
        while (!load->isDone && load->error.empty()) {
            runtime.world.frame(1.0f / 60);
            ++frames;
        }
        runtime.world.frame(1.0f / 60);
        state.PauseTiming();
        runtime.world.clear();
        if (!load->error.empty()) {
            state.SkipWithError(load->error.c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK_CAPTURE(SwitchScene, consent_to_splash, "MyConsent", "MySplashScreen")
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, splash_to_main_menu, "MySplashScreen", "MyMainMenu")
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, main_menu_to_level_selection, "MyMainMenu", "MyLevelSelection")
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, level_selection_to_gameplay, "MyLevelSelection", "MyGamePlay")
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, gameplay_to_main_menu, "MyGamePlay", "MyMainMenu")
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole-game test's script (first launch through the menus, two races and back to the menu)
// with a third race after it. Back in the menu after two races, the menu's interstitial is up.
std::string sessionScript(const std::string& folder) {
    std::ifstream in(TIDESPRINT_E2E "/whole_game.json");
    // Ordered: a step names its kind first.
    nlohmann::ordered_json steps = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!steps.is_array()) return "";
    const nlohmann::ordered_json thirdRace = nlohmann::ordered_json::parse(R"([
        { "click": "AdService/AdCanvas/FullScreen/CloseButton" },
        { "click": "Canvas/MenuPanel/PlayButton" }, { "frames": 30 },
        { "click": "Canvas/CharacterPanel/NextButton" }, { "waitScene": "MyLevelSelection", "timeout": 10 },
        { "frames": 30 }, { "click": "Canvas/NormalLevelPanel/PlayButton" },
        { "waitScene": "MyGamePlay", "timeout": 10 }, { "frames": 30 },
        { "bot": "perfect" }, { "seconds": 30 }, { "dump": "level-3-won" } ])");
    steps.insert(steps.end(), thirdRace.begin(), thirdRace.end());
    const std::string file = folder + "/session.json";
    std::ofstream(file) << steps.dump(1);
    return file;
}

// A whole session in the window: first launch through the menus, three races.
void SessionPeakMemory(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    ProcessRun run;
    for (auto _ : state) {
        const std::string data = freshFolder();
        const std::string script = sessionScript(data);
        if (script.empty()) {
            state.SkipWithError("no whole-game script");
            break;
        }
        run = runGame({"--data-dir", data, "--seed", "3", "--script", script, "--report", data + "/report.json"});
        if (run.exitCode != 0) {
            state.SkipWithError("the session script failed");
            break;
        }
    }
    state.counters["peak_MB"] = run.peakMegabytes;
    state.counters["session_s"] = run.seconds;
}
BENCHMARK(SessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
