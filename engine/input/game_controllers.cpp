/*
 * Holds one SDL reference per open gamepad: device events add and drop entries in the list, which
 * rumble and the destructor then walk.
 */
#include "engine/input/game_controllers.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

GameControllers::GameControllers() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log::info(std::string("gamepads: not available (") + SDL_GetError() + ")");
}

GameControllers::~GameControllers() {
    // Pads close while the subsystem is still up; the quit below balances only an init that
    // succeeded.
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // The added event names a device index; the pad may be gone again by now.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) return;
        // SDL returns the same pointer for a pad already open, so comparing pointers finds a
        // repeat.
        if (std::find(open_.begin(), open_.end(), pad) != open_.end()) {
            SDL_GameControllerClose(pad);  // already open: SDL counted one more reference
            return;
        }
        open_.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        log::info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // The removed event names an instance id.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
        auto it = std::find(open_.begin(), open_.end(), pad);
        // Null when no open controller has that id; a pad outside the list is not closed here.
        if (!pad || it == open_.end()) return;
        SDL_GameControllerClose(pad);
        open_.erase(it);
        log::info("gamepad disconnected");
    }
}

void GameControllers::rumble(int milliseconds) {
    // A new rumble replaces one still running rather than adding to it.
    for (SDL_GameController* pad : open_)
        SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, static_cast<Uint32>(milliseconds));
}

}  // namespace engine
