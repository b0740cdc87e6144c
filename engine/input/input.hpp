#pragma once
// The primary pointer (left mouse button or the first touch) and the back key, read once a frame.
// Devices and scripts both feed it: the window reports what the player does, tests and the
// automation driver press and release it themselves.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"

namespace engine {

enum class NavDirection { Up, Down, Left, Right };  // a move of the UI's focus

class Input : public FrameSystem {
public:
    explicit Input(World& world);
    ~Input() override;
    static Input* current();  // the input of the running world, if any

    // --- read by the game ---
    static bool pointerDown();           // went down this frame
    static bool pointerUp();             // was let go this frame
    static bool pointerHeld();           // is down
    static glm::vec2 pointerPosition();  // window pixels, origin top left
    static bool backPressed();           // the back key went down this frame
    static float wheel();  // mouse wheel steps this frame; positive away from the player

    // The same press as the game world sees it: a press that went down on an interactable UI
    // control is the control's, so for the world it never went down nor is held.
    // Enter or a gamepad's A counts here too, unless the UI took it to confirm a focused button.
    static bool worldPointerDown();
    static bool worldPointerHeld();

    // Keyboard and gamepad: arrows or the D-pad move the UI's focus, Enter or A confirms.
    static const std::vector<NavDirection>&
    navigation();                  // the steps asked for this frame, in order
    static bool confirmPressed();  // went down this frame

    // --- fed by devices and scripts ---
    void press(glm::vec2 position);  // the pointer goes down (seen at the next frame's start)
    void press();                    // at the last position
    void release();                  // the pointer goes up
    void moveTo(glm::vec2 position);
    // Touch: the first finger down is the pointer until it lifts; fingers that join it are
    // ignored, so a second finger neither taps nor lets go of the first one's hold.
    void pressFinger(int64_t finger, glm::vec2 position);
    void moveFinger(int64_t finger, glm::vec2 position);
    void releaseFinger(int64_t finger);
    void pressBack();          // one press of the back key
    void scroll(float steps);  // the mouse wheel turned (seen at the next frame's start)
    void loseFocus();          // the window lost focus or the app went to the background
    void claimPress();         // the UI took this frame's press; it lasts until let go
    void pressNavigate(NavDirection direction);  // one step (seen at the next frame's start)
    void pressConfirm();                         // Enter or A goes down
    void releaseConfirm();                       // and up
    void claimConfirm();  // the UI clicked its focused button with this frame's confirm

    // Called when the app loses focus or goes to the background, so the game can pause.
    int onFocusLost(std::function<void()> listener);
    void removeFocusListener(int id);
    void beginFrame() override;  // latches this frame's state

private:
    World& world_;
    bool held_ = false;     // as last fed
    bool wasHeld_ = false;  // as latched last frame
    bool latchedHeld_ = false;
    bool down_ = false;
    bool up_ = false;
    bool pendingDown_ = false;  // a press and release within one frame still counts
    bool back_ = false;
    bool pendingBack_ = false;
    float wheel_ = 0.0f;
    float pendingWheel_ = 0.0f;
    bool claimed_ = false;  // the current press belongs to a UI control
    std::vector<NavDirection> navigation_, pendingNavigation_;
    bool confirmHeld_ = false;     // as last fed
    bool confirmWasHeld_ = false;  // as latched last frame
    bool pendingConfirm_ = false;  // a confirm pressed and let go within one frame
    bool confirmDown_ = false;
    bool confirmLatchedHeld_ = false;
    bool confirmClaimed_ = false;  // the current confirm clicked a UI button
    glm::vec2 position_{0.0f};
    std::optional<int64_t> finger_;  // the finger that is the pointer, while it is down
    std::vector<std::pair<int, std::function<void()>>> focusListeners_;
    int nextListener_ = 1;
};

}  // namespace engine
