/*
 * Keeps one rumble callback for the whole program and passes taps to it, unless vibration is off
 * or none is set.
 */
#include "game/race/haptics.hpp"

#include <utility>

#include "game/state/save_data.hpp"

namespace game {

namespace {

HapticOutput& output() {
    static HapticOutput rumble;
    return rumble;
}

}  // namespace

void SetHapticOutput(HapticOutput rumble) { output() = std::move(rumble); }

void HapticTap(HapticKind kind) {
    if (!SaveData::Instance().isVibration || !output()) return;
    output()(kind);
}

}  // namespace game
