#pragma once
// The on and off indicator objects of the four settings and of the zones' colour-blind palette.
namespace engine {
class GameObject;
}

namespace game {

struct Settings_Props {
    engine::GameObject* soundOn = nullptr;          // sound effects are on
    engine::GameObject* soundOff = nullptr;         // sound effects are off
    engine::GameObject* musicOn = nullptr;          // music is on
    engine::GameObject* musicOff = nullptr;         // music is off
    engine::GameObject* vibrationOn = nullptr;      // vibration is on
    engine::GameObject* vibrationOff = nullptr;     // vibration is off
    engine::GameObject* leftControlOn = nullptr;    // the action control is on the left
    engine::GameObject* leftControlOff = nullptr;   // the left side is not chosen
    engine::GameObject* rightControlOn = nullptr;   // the action control is on the right
    engine::GameObject* rightControlOff = nullptr;  // the right side is not chosen
    engine::GameObject* colourBlindOn = nullptr;    // the zones use the colour-blind palette
    engine::GameObject* colourBlindOff = nullptr;   // the zones use their own colours
};

}  // namespace game
