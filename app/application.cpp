#include "app/application.hpp"

#include <chrono>
#include <cstdio>
#include <memory>

#include <SDL.h>

#include "app/automation/automation_driver.hpp"
#include "app/autoplay.hpp"
#include "app/desktop_window.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The scene to start on: the one asked for, else the first registered scene whose file exists.
std::string firstScene(const Options& options, const engine::SceneManager& scenes) {
    if (options.scene) return *options.scene;
    for (const auto& name : scenes.sceneNames())
        if (engine::Assets::exists(scenes.pathOf(name))) return name;
    return {};
}

}  // namespace

Application::Application(Options options, std::filesystem::path executable)
    : options_(std::move(options)), executable_(std::move(executable)) {}

int Application::run() {
    if (!engine::Assets::locate(executable_)) {
        engine::log::error("Cannot find the game's assets (set TIDESPRINT_ASSETS to the assets folder)");
        return 1;
    }
    if (options_.dataDir) engine::DataFolder::setOverride(*options_.dataDir);
    engine::Random::seed(options_.seed.value_or(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count())));

    std::optional<std::vector<Step>> script;
    if (options_.script) {
        auto loaded = loadScript(*options_.script);
        if (!loaded) {
            engine::log::error(loaded.error());
            return 1;
        }
        script = std::move(*loaded);
    }

    Runtime runtime(options_.headless);
    engine::World& world = runtime.world;
    engine::SceneManager& scenes = runtime.scenes;
    if (!scenes.loadRegistry()) return 1;
    const std::string first = firstScene(options_, scenes);
    if (first.empty()) {
        engine::log::error("No scene to start on");
        return 1;
    }
    if (!scenes.loadScene(first)) return 1;

    Autoplay autoplay(world, scenes);
    if (options_.autoplay) autoplay.set(*options_.autoplay);

    std::unique_ptr<DesktopWindow> window;
    if (!options_.headless) {
        auto opened = DesktopWindow::open("Tide Sprint", 540, 960, options_.fullscreen);
        if (!opened) {
            engine::log::error(opened.error());
            return 1;
        }
        window.reset(*opened);
    }

    auto last = std::chrono::steady_clock::now();
    auto runFrame = [&]() -> bool {
        float dt = kHeadlessFrame;
        if (window) {
            const bool open = window->pollEvents(
                [&](const SDL_Event& e) { engine::feedSdlEvent(runtime.input, e, window->size()); });
            if (!open) return false;
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.frame(dt);
        if (window) window->present();
        return !world.quitRequested();
    };

    int exitCode = 0;
    if (script) {
        AutomationDriver driver(runtime, autoplay, {runFrame, nullptr, nullptr});
        exitCode = driver.run(*script, options_.report);
    } else {
        for (int64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame)
            if (!runFrame()) break;
    }
    window.reset();
    if (!options_.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return exitCode;
}

}  // namespace app
