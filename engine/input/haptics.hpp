#pragma once
// Short vibrations for the moments a player should feel (a crash, a win). Where they go is the
// platform's to say: navigator.vibrate in the browser, a gamepad's rumble on the desktop. Without
// a backend a pulse does nothing. Whether the player wants them at all is the game's setting.
#include <functional>

namespace engine::haptics {

using Backend = std::function<void(int milliseconds)>;

void setBackend(Backend backend);  // an empty one turns pulses off
void pulse(int milliseconds);      // one vibration of about that length

}  // namespace engine::haptics
