#pragma once
// What the window's events mean for the pointer and the back key: the left mouse button and the
// first touch are the one primary pointer, Space taps too, Escape is the back key. Arrows and a
// gamepad's D-pad move the UI's focus; Enter and A confirm (or tap the race); B is the back key.
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/input.hpp"

namespace engine {

// Feeds one window event to the input; windowSize turns touch coordinates into pixels.
void feedSdlEvent(Input& input, const SDL_Event& event, glm::ivec2 windowSize);

}  // namespace engine
