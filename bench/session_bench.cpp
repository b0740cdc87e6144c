// The game as a player meets it: the process started cold onto its first screen, each scene
// switch of the way through the menus, and the memory of a whole session.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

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

// Runs `program` with these arguments; wall time and peak resident memory of the child. Its
// standard output goes to `output` and its errors to `errors` (both dropped when empty);
// `environment` entries are added to this process's own.
ProcessRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& output = "", const std::string& errors = "",
                      const std::vector<std::string>& environment = {}) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.empty() ? "/dev/null" : errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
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

struct FirstFrame {
    bool drawn = false;
    double seconds = 0;        // from the spawn to the line saying the first frame is on screen
    double libraries = 0;      // shared libraries mapped then, as the line says
    double peakMegabytes = 0;  // over the whole run
};

// Runs `program` and waits on its standard output for the "first frame drawn, N shared
// libraries mapped" line that both the game (with --frame-stats) and the minimal program print.
FirstFrame timeFirstFrame(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    FirstFrame result;
    if (::pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (!spawned) {
        ::close(pipeEnds[0]);
        return result;
    }
    std::string out;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, size_t(got));
        const size_t at = out.find("first frame drawn, ");
        if (!result.drawn && at != std::string::npos && out.find('\n', at) != std::string::npos) {
            result.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.libraries = std::strtod(out.c_str() + at + 19, nullptr);
            result.drawn = true;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.peakMegabytes = usage.ru_maxrss / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result.drawn = false;
    return result;
}

ProcessRun runGame(const std::vector<std::string>& arguments) {
    return runProgram(TIDESPRINT_EXECUTABLE, arguments);
}

// The bare SDL+GL window the game is measured against, for `frames` frames.
ProcessRun runMinimal(int frames, const std::string& output = "") {
    return runProgram(TIDESPRINT_MINIMAL_WINDOW, {std::to_string(frames)}, output);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Shared libraries a run loaded, as the dynamic loader lists them (each name once).
size_t librariesLoaded(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string log = freshFolder() + "/ld.log";
    runProgram(program, arguments, "", log, {"LD_DEBUG=files"});
    std::ifstream in(log);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("file=");
        const size_t end = line.find(" [", at);
        if (at != std::string::npos && end != std::string::npos)
            names.insert(line.substr(at + 5, end - at - 5));
    }
    return names.size();
}

bool hasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs a display: run under xvfb-run");
    return false;
}

// A first launch: the window opens and draws the consent dialog once, then the process ends.
// Timed from the spawn to the line saying the first frame is on screen (frame stats also turn
// vsync off, as the minimal program has it). The minimal SDL+GL program is started alike between
// the game's runs, so both see the same load on the machine.
void ColdStartToConsentFrame(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    std::vector<double> game, minimal, gamePeak, minimalPeak, libs, minimalLibs;
    for (auto _ : state) {
        const std::string data = freshFolder();
        const FirstFrame run = timeFirstFrame(
            TIDESPRINT_EXECUTABLE, {"--data-dir", data, "--frames", "1", "--frame-stats"});
        if (!run.drawn) {
            state.SkipWithError("the game did not draw its first frame");
            break;
        }
        state.SetIterationTime(run.seconds);
        game.push_back(run.seconds * 1000);
        gamePeak.push_back(run.peakMegabytes);
        libs.push_back(run.libraries);
        const FirstFrame bare = timeFirstFrame(TIDESPRINT_MINIMAL_WINDOW, {"1"});
        if (!bare.drawn) {
            state.SkipWithError("the minimal window did not draw its first frame");
            break;
        }
        minimal.push_back(bare.seconds * 1000);
        minimalPeak.push_back(bare.peakMegabytes);
        minimalLibs.push_back(bare.libraries);
    }
    state.counters["game_ms"] = median(game);
    state.counters["minimal_ms"] = median(minimal);
    state.counters["ratio"] = median(minimal) > 0 ? median(game) / median(minimal) : 0;
    state.counters["peak_MB"] = median(gamePeak);
    state.counters["minimal_peak_MB"] = median(minimalPeak);
    state.counters["libs"] = median(libs);  // mapped at the first frame
    state.counters["minimal_libs"] = median(minimalLibs);
    // Every library the loader opened over the whole run, dropped ones too.
    const std::string data = freshFolder();
    state.counters["libs_opened"] = double(librariesLoaded(
        TIDESPRINT_EXECUTABLE, {"--data-dir", data, "--frames", "1", "--frame-stats"}));
    state.counters["minimal_libs_opened"] =
        double(librariesLoaded(TIDESPRINT_MINIMAL_WINDOW, {"1"}));
}
BENCHMARK(ColdStartToConsentFrame)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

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
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, splash_to_main_menu, "MySplashScreen", "MyMainMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, main_menu_to_level_selection, "MyMainMenu", "MyLevelSelection")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, level_selection_to_gameplay, "MyLevelSelection", "MyGamePlay")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(SwitchScene, gameplay_to_main_menu, "MyGamePlay", "MyMainMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole-game test's script headless, as the tests run it: the process from its spawn to its
// exit, the report written.
void WholeGameHeadless(benchmark::State& state) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const std::string data = freshFolder();
        const ProcessRun run =
            runGame({"--headless", "--data-dir", data, "--seed", "3", "--script",
                     TIDESPRINT_E2E "/whole_game.json", "--report", data + "/report.json"});
        if (run.exitCode != 0) {
            state.SkipWithError("the whole-game script failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        milliseconds.push_back(run.seconds * 1000);
    }
    state.counters["median_ms"] = median(milliseconds);
}
BENCHMARK(WholeGameHeadless)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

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

// Resident memory the report's snapshot `label` recorded; 0 when it is missing.
double residentAt(const nlohmann::json& report, const std::string& label) {
    for (const auto& snapshot : report)
        if (snapshot.value("label", "") == label) return snapshot.value("residentMB", 0.0);
    return 0;
}

// Resident memory at the last snapshot of the first visit to `scene`, when the player has seen
// its panels and is about to leave; 0 when it is missing.
double residentLeaving(const nlohmann::json& report, const std::string& scene) {
    double last = 0;
    bool entered = false;
    for (const auto& snapshot : report) {
        const bool in = snapshot.value("scene", "") == scene;
        if (entered && !in) break;
        if (in) {
            entered = true;
            last = snapshot.value("residentMB", 0.0);
        }
    }
    return last;
}

// A whole session in the window: first launch through the menus, three races. Beside it the
// minimal SDL+GL window run for as many frames, and the memory of the main menu on the first
// visit (on arrival, and on leaving once the store, a video and the runners were seen) and back
// from two races, with the interstitial up.
void SessionPeakMemory(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    std::vector<double> peak, minimalPeak, firstMenu, leavingMenu, backInMenu, seconds;
    for (auto _ : state) {
        const std::string data = freshFolder();
        const std::string script = sessionScript(data);
        if (script.empty()) {
            state.SkipWithError("no whole-game script");
            break;
        }
        ProcessRun run = runGame({"--data-dir", data, "--seed", "3", "--script", script, "--report",
                                  data + "/report.json"});
        if (run.exitCode != 0) {
            state.SkipWithError("the session script failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak.push_back(run.peakMegabytes);
        seconds.push_back(run.seconds);
        std::ifstream in(data + "/report.json");
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        firstMenu.push_back(residentAt(report, "main-menu"));
        leavingMenu.push_back(residentLeaving(report, "MyMainMenu"));
        backInMenu.push_back(residentAt(report, "back-in-menu"));
        int frames = 0;
        if (report.is_array() && !report.empty()) frames = report.back().value("frame", 0);
        minimalPeak.push_back(runMinimal(std::max(frames, 1)).peakMegabytes);
    }
    state.counters["peak_MB"] = median(peak);
    state.counters["minimal_peak_MB"] = median(minimalPeak);
    state.counters["over_minimal_MB"] = median(peak) - median(minimalPeak);
    state.counters["menu_first_MB"] = median(firstMenu);
    state.counters["menu_back_MB"] = median(backInMenu);
    state.counters["menu_growth_MB"] = median(backInMenu) - median(firstMenu);
    state.counters["menu_leaving_MB"] = median(leavingMenu);
    state.counters["menu_growth_since_leaving_MB"] = median(backInMenu) - median(leavingMenu);
    state.counters["session_s"] = median(seconds);
}
BENCHMARK(SessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
