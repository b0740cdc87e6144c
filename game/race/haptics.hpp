#pragma once
// A short vibration, where the player's vibration setting allows it. The platform's rumble
// (the browser's vibrate, a gamepad's or phone's motor) is handed in by the app through
// SetHapticOutput; without one a tap does nothing.
#include <functional>

namespace game {

enum class HapticKind {
    Streak,  // a run of PERFECT grades: a light tick
    Crash,   // the runner went down: a firmer knock
};

using HapticOutput = std::function<void(HapticKind)>;

void SetHapticOutput(HapticOutput output);  // the platform's rumble; empty: none
void HapticTap(HapticKind kind);            // vibrates when the setting is on and a rumble is set

}  // namespace game
