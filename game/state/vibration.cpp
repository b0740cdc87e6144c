/*
 * Checks the saved vibration setting on every call before passing a pulse on.
 */
#include "game/state/vibration.hpp"

#include "engine/input/haptics.hpp"
#include "game/state/save_data.hpp"

namespace game {

void vibrate(int milliseconds) {
    if (SaveData::Instance().isVibration) engine::haptics::pulse(milliseconds);
}

}  // namespace game
