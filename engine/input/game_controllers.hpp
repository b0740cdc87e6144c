#pragma once
// The gamepads plugged in, opened as SDL game controllers so their buttons arrive as controller
// events (feedSdlEvent reads them). SDL announces the pads present at start and any plugged in
// later with the same event, so one handler covers both.
#include <SDL.h>

#include <vector>

namespace engine {

class GameControllers {
public:
    GameControllers();   // starts SDL's game controller part
    ~GameControllers();  // closes every pad and stops it
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    void handleEvent(const SDL_Event& event);  // opens added pads, closes removed ones
    size_t count() const { return open_.size(); }
    void rumble(int milliseconds);  // every open pad that can, at full strength

private:
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

}  // namespace engine
