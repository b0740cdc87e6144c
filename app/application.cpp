#include "app/application.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include <SDL.h>

#include "app/automation/automation_driver.hpp"
#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"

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
    // Unattended runs note links instead of opening a browser on someone's desktop.
    if (options_.headless || options_.script || options_.screenshot) engine::setUrlOpener(engine::recordingUrlOpener());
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

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
    if (!options_.headless) {
        engine::WindowSettings settings;
        settings.fullscreen = options_.fullscreen;
        // A timed or captured run measures the game, not the display's refresh.
        settings.vsync = !options_.frameStats && !options_.screenshot;
        auto opened = engine::Window::open(settings);
        if (!opened) {
            engine::log::error(opened.error());
            return 1;
        }
        window = std::move(*opened);
        renderer = std::make_unique<engine::SceneRenderer>(world, *window);
        if (!renderer->ready()) {
            engine::log::error(renderer->error());
            return 1;
        }
        runtime.ui.setViewportSize(window->size());
        renderer->addOverlay([&](glm::ivec2 drawable) { runtime.ui.draw(drawable); });
        // Labels that follow a runner stand where the main camera sees it.
        engine::Canvas::setWorldToScreen([&](glm::vec3 point) -> std::optional<glm::vec2> {
            engine::Camera* camera = engine::Camera::main(world);
            if (!camera) return std::nullopt;
            const glm::vec3 p = camera->worldToScreen(point, glm::vec2(window->size()));
            if (p.z <= 0.0f) return std::nullopt;
            return glm::vec2(p.x, p.y);
        });
    }

    engine::FrameStats stats;
    std::vector<int> drawCalls;  // per rendered frame, for --frame-stats
    int64_t framesRun = 0;
    // A scripted run without --frames is captured once its script has ended.
    const std::optional<int64_t> screenshotFrame =
        options_.frames ? options_.frames : (script ? std::nullopt : std::optional<int64_t>(1));
    bool screenshotTaken = false;
    bool captureNext = false;
    auto last = std::chrono::steady_clock::now();
    auto runFrame = [&]() -> bool {
        float dt = kHeadlessFrame;
        if (window) {
            const bool open = window->pollEvents([&](const SDL_Event& e) {
                if (runtime.ui.handleEvent(e)) return;  // typing into a focused field
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    runtime.ui.setViewportSize(window->size());
                engine::feedSdlEvent(runtime.input, e, window->size());
            });
            if (!open) return false;
            const auto now = std::chrono::steady_clock::now();
            // Captured runs step like headless ones, so frame N shows the same moment everywhere.
            dt = options_.screenshot ? kHeadlessFrame : std::chrono::duration<float>(now - last).count();
            last = now;
        }
        stats.begin();
        world.frame(dt);
        ++framesRun;
        if (renderer && options_.frameStats) drawCalls.push_back(renderer->stats().drawCalls());
        if (window && options_.screenshot && !screenshotTaken && (framesRun == screenshotFrame || captureNext)) {
            if (auto saved = window->saveScreenshot(*options_.screenshot); !saved)
                engine::log::error(saved.error());
            screenshotTaken = true;
        }
        if (window) window->present();
        stats.end();
        return !world.quitRequested();
    };

    int exitCode = 0;
    if (script) {
        AutomationDriver::Hooks hooks;
        hooks.runFrame = runFrame;
        hooks.screenPointOf = [&](engine::GameObject& o) { return runtime.ui.screenCenterOf(o); };
        hooks.typeInto = [](engine::GameObject& o, const std::string& text) {
            auto* field = o.getComponent<engine::InputField>();
            if (!field) return false;
            field->setText(text);
            return true;
        };
        AutomationDriver driver(runtime, autoplay, hooks);
        exitCode = driver.run(*script, options_.report);
        if (window && options_.screenshot && !screenshotTaken) {
            captureNext = true;
            runFrame();
        }
    } else {
        for (int64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame)
            if (!runFrame()) break;
    }
    if (options_.screenshot && !screenshotTaken) {
        engine::log::error(window ? "The run ended before the frame to capture" : "A screenshot needs a window");
        exitCode = 1;
    }
    if (options_.frameStats) {
        std::printf("frames %lld  median %.2f ms  99th percentile %.2f ms\n", static_cast<long long>(stats.count()),
                    stats.median(), stats.percentile(0.99));
        if (!drawCalls.empty()) {
            std::sort(drawCalls.begin(), drawCalls.end());
            std::printf("draw calls per frame  median %d  max %d\n", drawCalls[drawCalls.size() / 2], drawCalls.back());
        }
    }
    renderer.reset();
    window.reset();
    if (!options_.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return exitCode;
}

}  // namespace app
