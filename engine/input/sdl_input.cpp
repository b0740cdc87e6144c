/*
 * Translates one SDL event into calls on Input, keeping no state of its own. Mouse, touch and
 * Space drive the same pointer, while Enter and the gamepad's A drive confirm. Mouse positions
 * pass through in window coordinates, touches are scaled by the window size, and events without a
 * case are ignored.
 */
#include "engine/input/sdl_input.hpp"

#include <optional>

namespace engine {
namespace {

std::optional<NavDirection> arrowOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return NavDirection::Up;
        case SDLK_DOWN:
            return NavDirection::Down;
        case SDLK_LEFT:
            return NavDirection::Left;
        case SDLK_RIGHT:
            return NavDirection::Right;
        default:
            return std::nullopt;
    }
}

std::optional<NavDirection> dpadOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavDirection::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavDirection::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavDirection::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NavDirection::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

void feedSdlEvent(Input& input, const SDL_Event& e, glm::ivec2 windowSize) {
    const glm::vec2 size(windowSize);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events on some platforms; the finger events cover them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                input.press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // The same filter as on the way down: a mouse release made from a touch would
            // otherwise end the hold while the finger is still tracked.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                input.release();
            break;
        case SDL_MOUSEMOTION:
            // Followed with no button down too, so Space can press where the cursor rests.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.moveTo({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so a y of -1 becomes 1 step away from the
            // player.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.scroll(static_cast<float>(
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window: x 0.25 in a window 800 wide
            // becomes 200.
            input.pressFinger(e.tfinger.fingerId, {e.tfinger.x * size.x, e.tfinger.y * size.y});
            break;
        case SDL_FINGERMOTION:
            input.moveFinger(e.tfinger.fingerId, {e.tfinger.x * size.x, e.tfinger.y * size.y});
            break;
        case SDL_FINGERUP:
            input.releaseFinger(e.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
            // Looked up before the repeat check, so a held arrow keeps moving the focus; the keys
            // below act once per press.
            if (auto direction = arrowOf(e.key.keysym.sym))
                input.pressNavigate(*direction);  // repeats step on
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_SPACE) input.press();
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                input.pressConfirm();
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input.pressBack();
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_SPACE) input.release();
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                input.releaseConfirm();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // dpadOf gives nothing for A and B, so one button takes at most one of these three
            // paths.
            if (auto direction = dpadOf(e.cbutton.button)) input.pressNavigate(*direction);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.pressConfirm();
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) input.pressBack();
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.releaseConfirm();
            break;
        case SDL_WINDOWEVENT:
            // Losing focus and minimizing can both arrive for one switch, so the focus listeners
            // may run more than once.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                input.loseFocus();
            break;
        // SDL sends both on the way to the background, and each call runs the listeners again.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            input.loseFocus();
            break;
        default:
            break;
    }
}

}  // namespace engine
