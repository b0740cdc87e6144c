#pragma once
// What differs between the desktop and the browser: how frames are driven, what happens at the
// end of each, and what the page around the browser build may ask of the game. Each platform's
// folder (desktop/, web/) implements these; the build takes the one it targets.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace engine {
class GameControllers;
}

namespace app::platform {

// Before anything is read or written: the browser copies what the save and the preferences
// write into the page's lasting storage (IndexedDB) from here on.
void start();

// Calls `step` once a frame until it returns false, then returns `finish()`'s exit code. The
// desktop loops here. The browser steps once per animation frame, never blocking it, and this
// call does not return: the page keeps the game alive between frames.
int runFrames(std::function<bool()> step, std::function<int()> finish);

// After every frame, scripted or not. The browser has no writer thread: analytics held this
// frame are written here, in batches.
void frameEnded(int64_t framesRun);

// Where the game's vibrations go: a gamepad's rumble on the desktop, the phone's vibration in
// the browser.
void useHaptics(engine::GameControllers& pads);

// Samples a pixel the 3D view is drawn with where the GPU offers them (0: plain).
int multisamples();

// The window's edges a phone keeps for itself (notch, rounded corners, home bar) as top, right,
// bottom and left insets in window pixels; all zero on the desktop.
glm::vec4 safeAreaInsets();

// What the page may ask of the running game (the browser test plays through these).
struct PageHooks {
    std::function<std::string()> sceneName;  // empty while another scene is on its way
    // Where a finger would touch the object's widget, in window coordinates; none when the
    // object is missing, inactive or has no widget.
    std::function<std::optional<glm::vec2>(const std::string& path)> tapPoint;
    std::function<bool(const std::string& path, const std::string& text)> typeInto;
    std::function<void(const std::string& mode)> setBot;  // off, perfect, good, bad
    std::function<void()> back;                           // the browser's back gesture
    std::function<double()> takeFrameMedian;  // median frame time in ms since the last call
    // The page went out of sight (hidden, put away or frozen): no frame may run again before
    // the player comes back, so this pauses, silences and writes at once. Shown again: the
    // sound comes back; a paused race waits for the player.
    std::function<void()> pageHidden;
    std::function<void()> pageShown;
    // The game's focused text field, which the page types into with a real text input (a
    // phone's soft keyboard): where it lies in window pixels (x, y, width, height) and what
    // it holds; none while no field is focused.
    struct TextField {
        glm::vec4 rect{0.0f};
        std::string text;
        int characterLimit = 0;
    };
    std::function<std::optional<TextField>()> focusedField;
    std::function<std::string(const std::string& typed)> typeIntoFocused;  // what the field keeps
    std::function<void()> endTyping;
};
void exposeToPage(PageHooks hooks);

}  // namespace app::platform
