#include "app/platform/platform.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <string>

#include "engine/input/haptics.hpp"
#include "engine/io/persisted.hpp"
#include "sdk/analytics/analytics.hpp"

namespace app::platform {
namespace {

struct Loop {
    std::function<bool()> step;
    std::function<int()> finish;
};
Loop& loop() {
    static Loop l;
    return l;
}

PageHooks& hooks() {
    static PageHooks h;
    return h;
}

void oneFrame() {
    if (loop().step()) return;
    emscripten_cancel_main_loop();
    const int code = loop().finish();
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        code);
}

// Held analytics are written at most this often: one transaction for many events.
constexpr std::chrono::milliseconds kAnalyticsBatch{500};

}  // namespace

void start() {
    // The page's script copies the data folder out, one copy at a time (web/pre.js).
    engine::setPersistedHook([](const std::filesystem::path&) {
        EM_ASM({
            if (Module.persistData) Module.persistData();
        });
    });
}

int runFrames(std::function<bool()> step, std::function<int()> finish) {
    loop() = {std::move(step), std::move(finish)};
    // 0: the browser's animation frames set the pace. Does not return.
    emscripten_set_main_loop(oneFrame, 0, 1);
    return 0;
}

void frameEnded(int64_t framesRun) {
    if (framesRun == 1)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    // A focused field gets the page's text input over it; one that lost the focus gives it up.
    static bool typing = false;
    const auto field = hooks().focusedField ? hooks().focusedField() : std::nullopt;
    if (field && !typing) {
        // The game's own typing stops: the page's input delivers the text.
        SDL_StopTextInput();
        EM_ASM(
            {
                if (Module.openTextField)
                    Module.openTextField($0, $1, $2, $3, UTF8ToString($4), $5);
            },
            field->rect.x, field->rect.y, field->rect.z, field->rect.w, field->text.c_str(),
            field->characterLimit);
    } else if (!field && typing) {
        EM_ASM({
            if (Module.closeTextField) Module.closeTextField();
        });
    }
    typing = field.has_value();
    // The page holds the screen awake in races only (web/shell.html).
    static std::string shownScene;
    if (hooks().sceneName) {
        const std::string scene = hooks().sceneName();
        if (!scene.empty() && scene != shownScene) {
            shownScene = scene;
            EM_ASM(
                {
                    if (Module.onSceneShown) Module.onSceneShown(UTF8ToString($0));
                },
                scene.c_str());
        }
    }
    static auto lastWrite = std::chrono::steady_clock::now();
    sdk::Analytics& analytics = sdk::Analytics::instance();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastWrite < kAnalyticsBatch || analytics.heldCount() == 0) return;
    lastWrite = now;
    analytics.flush();  // into the in-memory file system: no disk to wait for
}

// The phone's own vibration; a browser without it says so once (web/shell.html).
void useHaptics(engine::GameControllers&) {
    engine::haptics::setBackend([](int ms) {
        EM_ASM(
            {
                if (Module.vibrate) Module.vibrate($0);
            },
            ms);
    });
}

// A phone's pixel ratio smooths edges already, and WebGL's own antialiasing is off.
int multisamples() { return 0; }

// The page reads the CSS safe-area insets into Module.safeArea whenever the window changes
// (web/shell.html); CSS pixels are the window's pixels here.
glm::vec4 safeAreaInsets() {
    glm::vec4 insets(0.0f);
    for (int side = 0; side < 4; ++side)
        insets[side] = static_cast<float>(EM_ASM_DOUBLE(
            {
                var a = Module.safeArea;
                return a ? (a[$0] || 0) : 0;
            },
            side));
    return insets;
}

void exposeToPage(PageHooks h) { hooks() = std::move(h); }

}  // namespace app::platform

// The page's side: plain C functions it calls through ccall (see web/shell.html).
using app::platform::hooks;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tidesprint_scene() {
    static std::string name;
    name = hooks().sceneName ? hooks().sceneName() : std::string();
    return name.c_str();
}

// The object's tap point as "x y" in window (CSS) pixels, or "" when it cannot be tapped.
EMSCRIPTEN_KEEPALIVE const char* tidesprint_tap_point(const char* path) {
    static std::string point;
    point.clear();
    if (!hooks().tapPoint) return point.c_str();
    if (auto p = hooks().tapPoint(path)) point = std::to_string(p->x) + " " + std::to_string(p->y);
    return point.c_str();
}

EMSCRIPTEN_KEEPALIVE int tidesprint_type(const char* path, const char* text) {
    return hooks().typeInto && hooks().typeInto(path, text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tidesprint_bot(const char* mode) {
    if (hooks().setBot) hooks().setBot(mode);
}

EMSCRIPTEN_KEEPALIVE void tidesprint_back() {
    if (hooks().back) hooks().back();
}

// Called from the page's own events, while no frame runs (web/shell.html).
EMSCRIPTEN_KEEPALIVE void tidesprint_page_hidden() {
    if (hooks().pageHidden) hooks().pageHidden();
    EM_ASM({
        if (Module.persistData) Module.persistData();
    });
}

// The page's text input changed: the field takes what its rules allow, and the page shows that.
EMSCRIPTEN_KEEPALIVE const char* tidesprint_field_typed(const char* typed) {
    static std::string kept;
    kept = hooks().typeIntoFocused ? hooks().typeIntoFocused(typed) : std::string();
    return kept.c_str();
}

EMSCRIPTEN_KEEPALIVE void tidesprint_field_done() {
    if (hooks().endTyping) hooks().endTyping();
}

EMSCRIPTEN_KEEPALIVE void tidesprint_page_shown() {
    if (hooks().pageShown) hooks().pageShown();
}

EMSCRIPTEN_KEEPALIVE double tidesprint_take_frame_median() {
    return hooks().takeFrameMedian ? hooks().takeFrameMedian() : 0.0;
}

}  // extern "C"
