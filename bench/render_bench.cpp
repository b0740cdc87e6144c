// The test track drawn at 540x960 on SDL's offscreen driver (Mesa's software rasteriser here),
// from behind the player runner: the renderer alone per frame (draw, finish, swap), and whole
// frames with the game running. Counters give the median and 99th percentile in milliseconds.
//
// TIDESPRINT_RENDER_BENCH_SHOT=/tmp/track.png keeps a picture of the frame that was measured.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/engine_types.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "game/game_types.hpp"
#include "game/state/game_manager.hpp"

namespace {

constexpr int kFramesPerPass = 120;

// The track loaded into a fresh runtime with a window and a renderer, looked at from (0, 3, -3).
struct TrackView {
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::string error;

    TrackView() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        char pattern[] = "/tmp/tidesprint-render-bench-XXXXXX";
        engine::DataFolder::setOverride(::mkdtemp(pattern));
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
        engine::log::setConsole(false);
        GameManager::Instance() = GameManager{};
        runtime = std::make_unique<app::Runtime>(true);
        engine::registerEngineTypes();
        game::registerGameTypes();
        auto scene = engine::loadSceneFile("scenes/test_track.json", "TestTrack");
        if (!scene) {
            error = scene.error();
            return;
        }
        runtime->world.setScene(std::move(*scene));
        engine::WindowSettings settings;
        settings.title = "render bench";
        settings.vsync = false;
        auto opened = engine::Window::open(settings);
        if (!opened) {
            error = opened.error();
            return;
        }
        window = std::move(*opened);
        renderer = std::make_unique<engine::SceneRenderer>(runtime->world, *window);
        if (!renderer->ready()) {
            error = renderer->error();
            return;
        }
        engine::GameObject* eye = runtime->world.find("Main Camera");
        if (!eye) {
            error = "the test track has no Main Camera";
            return;
        }
        eye->addComponent<engine::Camera>();
        eye->transform().setPosition({0, 3, -3});
        eye->transform().lookAt({0, 0.8f, 6});
        runtime->world.frame(1.0f / 60);  // starts everything and poses the runners
    }
    ~TrackView() {
        if (runtime) runtime->world.clear();
        renderer.reset();
        window.reset();
        runtime.reset();
        engine::log::setConsole(true);
    }
    void keepShot() const {
        if (const char* path = std::getenv("TIDESPRINT_RENDER_BENCH_SHOT"))
            if (auto saved = window->saveScreenshot(path); !saved)
                engine::log::error(saved.error());
    }
};

void report(benchmark::State& state, const engine::FrameStats& stats, const TrackView& view) {
    state.counters["frame_ms_median"] = stats.median();
    state.counters["frame_ms_p99"] = stats.p99();
    state.counters["draws"] =
        view.renderer->stats().opaqueDraws + view.renderer->stats().transparentDraws;
    state.counters["transparent_draws"] = view.renderer->stats().transparentDraws;
    state.counters["meshes"] = view.renderer->stats().instances;  // drawn in those calls
}

// The renderer's own cost: the same frame drawn, finished and swapped again and again.
void RenderTestTrack(benchmark::State& state) {
    TrackView view;
    if (!view.error.empty()) {
        state.SkipWithError(view.error.c_str());
        return;
    }
    view.renderer->render();
    view.keepShot();
    view.window->present();
    engine::FrameStats stats;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerPass; ++f) {
            stats.begin();
            view.renderer->render();
            glFinish();  // the software rasteriser works behind the calls
            view.window->present();
            stats.end();
        }
    }
    report(state, stats, view);
}
BENCHMARK(RenderTestTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole frames as the game runs them: logic, physics, animation and the render, then the swap.
void FrameTestTrack(benchmark::State& state) {
    TrackView view;
    if (!view.error.empty()) {
        state.SkipWithError(view.error.c_str());
        return;
    }
    engine::FrameStats stats;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerPass; ++f) {
            stats.begin();
            view.runtime->world.frame(1.0f / 60);
            glFinish();
            view.window->present();
            stats.end();
        }
    }
    report(state, stats, view);
}
BENCHMARK(FrameTestTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
