#include "app/application.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/automation/automation_driver.hpp"
#include "app/autoplay.hpp"
#include "app/lifecycle.hpp"
#include "app/platform/platform.hpp"
#include "app/quit_signals.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/game_controllers.hpp"
#include "engine/input/haptics.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/folder_lock.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/menus/stored_consent.hpp"
#include "game/state/zorv_save_load.hpp"
#include "sdk/analytics/analytics.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Shared objects mapped into this process, by path.
size_t mappedSharedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> paths;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            paths.insert(line.substr(slash));
    }
    return paths.size();
}

// The scene to start on: the one asked for, else the first registered scene whose file exists.
std::string firstScene(const Options& options, const engine::SceneManager& scenes) {
    if (options.scene) return *options.scene;
    for (const auto& name : scenes.sceneNames())
        if (engine::Assets::exists(scenes.pathOf(name))) return name;
    return {};
}

// One run of the game: what set-up made, the frame loop and the hooks that script and capture
// it. Members go in reverse order: the window before the runtime whose world it shows.
class GameRun {
public:
    explicit GameRun(Options options) : options_(std::move(options)) {}

    bool setUp(const std::filesystem::path& executable);
    bool scripted() const { return script_.has_value(); }
    int loop();                // the script's steps, or frames until --frames or the window closes
    bool step();               // one frame of the unscripted loop; false once the loop is over
    int finish(int exitCode);  // the frame statistics, then the window goes

private:
    bool openWindow();
    bool frame();  // one whole frame; false once the window closed or the game quit
    void captureIfDue();
    int runScript();
    void exposeToPage();

    const Options options_;  // a copy: in the browser the run outlives the caller's
    std::optional<std::vector<Step>> script_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GameControllers> pads_;  // hot-plugged ones too
    std::unique_ptr<engine::SceneRenderer> renderer_;
    engine::FrameStats stats_;
    std::vector<int> drawCalls_;  // per rendered frame, for --frame-stats
    int64_t framesRun_ = 0;
    std::optional<int64_t> screenshotFrame_;
    bool screenshotTaken_ = false;
    bool captureNext_ = false;
    std::chrono::steady_clock::time_point last_;  // when the last windowed frame began
};

// Says plainly that another game has the folder, in a window where one can be shown.
void refuseSecondGame(const engine::FolderLock::HeldElsewhere& other, bool headless) {
    engine::log::error(other.message);
    if (headless) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Tide Sprint", other.message.c_str(),
                                 nullptr) != 0)
        engine::log::debug(std::string("no message window: ") + SDL_GetError());
}

bool GameRun::setUp(const std::filesystem::path& executable) {
    platform::start();
    if (options_.dataDir) engine::DataFolder::setOverride(*options_.dataDir);
    // Before anything is written there, the log file included: a second game writes nothing.
    if (auto locked = engine::FolderLock::acquire(engine::DataFolder::path()); !locked) {
        refuseSecondGame(locked.error(), options_.headless);
        return false;
    }
    catchQuitSignals();
    engine::FileWriter::instance().setThreaded(true);  // saves off the frame where threads exist
    engine::log::openFile(engine::DataFolder::join("logs"));  // the last few runs, for bug reports
    engine::log::debug("data folder " + engine::DataFolder::path().string());
    if (!engine::Assets::locate(executable)) {
        engine::log::error(
            "Cannot find the game's assets (set TIDESPRINT_ASSETS to the assets folder)");
        return false;
    }
    engine::Random::seed(options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    if (options_.script) {
        auto loaded = loadScript(*options_.script);
        if (!loaded) {
            engine::log::error(loaded.error());
            return false;
        }
        script_ = std::move(*loaded);
    }
    runtime_ = std::make_unique<Runtime>(options_.headless);
    lifecycle_ = std::make_unique<Lifecycle>(runtime_->world);
    // Unattended runs note links instead of opening a browser on someone's desktop.
    if (options_.headless || options_.script || options_.screenshot)
        engine::setUrlOpener(engine::recordingUrlOpener());
    engine::SceneManager& scenes = runtime_->scenes;
    if (!scenes.loadRegistry()) return false;
    const std::string first = firstScene(options_, scenes);
    if (first.empty()) {
        engine::log::error("No scene to start on");
        return false;
    }
    // A run opened past the consent dialog starts the ads from the answer stored there, before
    // the first scene's objects are enabled: an offer panel listens for videos from its enabling.
    game::startAdsFromStoredConsent(runtime_->world);
    if (!scenes.loadScene(first)) return false;
    autoplay_ = std::make_unique<Autoplay>(runtime_->world, scenes);
    if (options_.autoplay) autoplay_->set(*options_.autoplay);
    exposeToPage();
    // A scripted run without --frames is captured once its script has ended.
    screenshotFrame_ =
        options_.frames ? options_.frames : (script_ ? std::nullopt : std::optional<int64_t>(1));
    if (!options_.headless && !openWindow()) return false;
    last_ = std::chrono::steady_clock::now();
    return true;
}

bool GameRun::openWindow() {
    engine::WindowSettings settings;
    settings.fullscreen = options_.fullscreen;
    if (options_.windowSize) {
        settings.width = options_.windowSize->first;
        settings.height = options_.windowSize->second;
    } else {
        settings.fitToDisplay = true;  // 540x960 is taller than many laptop screens
    }
    // A timed or captured run measures the game, not the display's refresh.
    settings.vsync = !options_.frameStats && !options_.screenshot;
    auto opened = engine::Window::open(settings);
    if (!opened) {
        engine::log::error(opened.error());
        return false;
    }
    window_ = std::move(*opened);
    pads_ = std::make_unique<engine::GameControllers>();
    platform::useHaptics(*pads_);
    lifecycle_->watchAppEvents();
    renderer_ = std::make_unique<engine::SceneRenderer>(
        runtime_->world, *window_,
        engine::SceneRenderer::Settings{.multisamples = platform::multisamples()});
    if (!renderer_->ready()) {
        engine::log::error(renderer_->error());
        return false;
    }
    engine::UiSystem& ui = runtime_->ui;
    ui.setViewportSize(window_->size());
    renderer_->addOverlay([&ui](glm::ivec2 drawable) { ui.draw(drawable); });
    // Labels that follow a runner stand where the main camera sees it.
    engine::Canvas::setWorldToScreen([this](glm::vec3 point) -> std::optional<glm::vec2> {
        engine::Camera* camera = engine::Camera::main(runtime_->world);
        if (!camera) return std::nullopt;
        const glm::vec3 p = camera->worldToScreen(point, glm::vec2(window_->size()));
        if (p.z <= 0.0f) return std::nullopt;
        return glm::vec2(p.x, p.y);
    });
    return true;
}

bool GameRun::frame() {
    if (quitSignalled()) return false;  // SIGTERM or SIGINT: finish() keeps what is unsaved
    float dt = kHeadlessFrame;
    if (window_) {
        const bool open = window_->pollEvents([&](const SDL_Event& e) {
            lifecycle_->handleEvent(e);
            pads_->handleEvent(e);
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                window_->toggleFullscreen();
                return;
            }
            if (runtime_->ui.handleEvent(e)) return;  // typing into a focused field
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                runtime_->ui.setViewportSize(window_->size());
            engine::feedSdlEvent(runtime_->input, e, window_->size());
        });
        if (!open) return false;
        // A phone's notch and home bar: the HUD's and menus' edge bars stay clear of them.
        const glm::vec4 notch = platform::safeAreaInsets();  // top, right, bottom, left
        runtime_->ui.setSafeArea(
            {.top = notch.x, .bottom = notch.z, .left = notch.w, .right = notch.y});
        const auto now = std::chrono::steady_clock::now();
        // Captured runs step like headless ones, so frame N shows the same moment everywhere.
        dt = options_.screenshot || options_.fixedStep
                 ? kHeadlessFrame
                 : std::chrono::duration<float>(now - last_).count();
        last_ = now;
    }
    stats_.begin();
    runtime_->world.frame(dt);
    ++framesRun_;
    if (renderer_ && options_.frameStats) drawCalls_.push_back(renderer_->stats().drawCalls());
    captureIfDue();
    if (window_) window_->present();
    stats_.end();
    Zorv_SaveLoad::Tick(std::chrono::steady_clock::now());  // a failed save is tried again
    platform::frameEnded(framesRun_);
    if (options_.frameStats && framesRun_ == 1 && window_) {
        // Flushed at once: a benchmark waiting on the pipe times the cold start by this line.
        std::printf("first frame drawn, %zu shared libraries mapped\n", mappedSharedLibraries());
        std::fflush(stdout);
    }
    return !runtime_->world.quitRequested();
}

// Pixels are read back before the frame is presented.
void GameRun::captureIfDue() {
    if (!window_ || !options_.screenshot || screenshotTaken_) return;
    if (framesRun_ != screenshotFrame_ && !captureNext_) return;
    if (auto saved = window_->saveScreenshot(*options_.screenshot); !saved)
        engine::log::error(saved.error());
    screenshotTaken_ = true;
}

int GameRun::runScript() {
    AutomationDriver::Hooks hooks;
    hooks.runFrame = [this] { return frame(); };
    hooks.screenPointOf = [this](engine::GameObject& o) { return runtime_->ui.screenCenterOf(o); };
    hooks.typeInto = [](engine::GameObject& o, const std::string& text) {
        auto* field = o.getComponent<engine::InputField>();
        if (!field) return false;
        field->setText(text);
        return true;
    };
    AutomationDriver driver(*runtime_, *autoplay_, hooks);
    const int exitCode = driver.run(*script_, options_.report);
    if (window_ && options_.screenshot && !screenshotTaken_) {
        captureNext_ = true;
        frame();
    }
    return exitCode;
}

int GameRun::loop() {
    if (script_) return runScript();
    while (step()) {
    }
    return 0;
}

bool GameRun::step() {
    if (options_.frames && framesRun_ >= *options_.frames) return false;
    return frame();
}

void GameRun::exposeToPage() {
    platform::PageHooks page;
    page.sceneName = [this] {
        engine::World& world = runtime_->world;
        return world.hasPendingScene() ? std::string() : world.scene().name();
    };
    page.tapPoint = [this](const std::string& path) -> std::optional<glm::vec2> {
        engine::GameObject* target = runtime_->world.find(path);
        if (!target || !target->activeInHierarchy()) return std::nullopt;
        return runtime_->ui.screenCenterOf(*target);
    };
    page.typeInto = [this](const std::string& path, const std::string& text) {
        engine::GameObject* target = runtime_->world.find(path);
        auto* field = target ? target->getComponent<engine::InputField>() : nullptr;
        if (!field) return false;
        field->setText(text);
        return true;
    };
    page.setBot = [this](const std::string& mode) { autoplay_->set(mode); };
    page.back = [this] { runtime_->input.pressBack(); };
    page.pageHidden = [this] {
        runtime_->input.loseFocus();  // a running race pauses, as on a focus loss
        lifecycle_->enterBackground();
        sdk::Analytics::instance().flush();
    };
    page.pageShown = [this] { lifecycle_->enterForeground(); };
    page.focusedField = [this]() -> std::optional<platform::PageHooks::TextField> {
        engine::InputField* field = engine::InputField::focused();
        if (!field) return std::nullopt;
        auto rect = runtime_->ui.screenRectOf(field->gameObject());
        if (!rect) return std::nullopt;
        return platform::PageHooks::TextField{
            {rect->min, rect->size()}, field->text(), field->characterLimit()};
    };
    page.typeIntoFocused = [](const std::string& typed) {
        engine::InputField* field = engine::InputField::focused();
        if (!field) return std::string();
        field->setText(typed);  // the field's own length and character rules
        return field->text();
    };
    page.endTyping = [] {
        if (engine::InputField* field = engine::InputField::focused()) field->deactivate();
    };
    page.takeFrameMedian = [this] {
        const double median = stats_.median();
        stats_.clear();
        return median;
    };
    platform::exposeToPage(std::move(page));
}

int GameRun::finish(int exitCode) {
    if (options_.screenshot && !screenshotTaken_) {
        engine::log::error(window_ ? "The run ended before the frame to capture"
                                   : "A screenshot needs a window");
        exitCode = 1;
    }
    if (options_.frameStats) {
        std::printf("frames %lld  median %.2f ms  99th percentile %.2f ms\n",
                    static_cast<long long>(stats_.count()), stats_.median(),
                    stats_.percentile(0.99));
        if (!drawCalls_.empty()) {
            std::sort(drawCalls_.begin(), drawCalls_.end());
            std::printf("draw calls per frame  median %d  max %d\n",
                        drawCalls_[drawCalls_.size() / 2], drawCalls_.back());
        }
    }
    // A quit right after a win keeps it: what changed is written, and waited for.
    Zorv_SaveLoad::Flush();
    engine::Preferences::instance().flush();  // a failure is an error line from the store
    renderer_.reset();
    engine::haptics::setBackend({});
    pads_.reset();
    window_.reset();
    if (!options_.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return exitCode;
}

}  // namespace

Application::Application(Options options, std::filesystem::path executable)
    : options_(std::move(options)), executable_(std::move(executable)) {}

int Application::run() {
    // Shared with the frame loop: in the browser the frames run after this call has gone.
    auto game = std::make_shared<GameRun>(options_);
    if (!game->setUp(executable_)) return 1;
    if (game->scripted()) return game->finish(game->loop());
    return platform::runFrames([game] { return game->step(); }, [game] { return game->finish(0); });
}

}  // namespace app
