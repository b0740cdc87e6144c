#pragma once
// The audio sources of the character selection.
namespace engine {
class AudioSource;
}

namespace game {

struct PlayerSelection_Sounds {
    engine::AudioSource* bgMusic = nullptr;          // background music, on with the music setting
    engine::AudioSource* defaultBtnSFX = nullptr;    // ordinary controls
    engine::AudioSource* nextBtnSFX = nullptr;       // going on to the next scene
    engine::AudioSource* backBtnSFX = nullptr;       // going back
    engine::AudioSource* selectionBtnSFX = nullptr;  // browsing and picking a character
    engine::AudioSource* purchasingSFX = nullptr;    // a character bought
    bool sameBGMInNextScene = false;                 // not used here
};

}  // namespace game
