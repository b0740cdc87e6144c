#pragma once
// The level selection's audio sources, set in the scene.
namespace engine {
class AudioSource;
}

namespace game {

struct LevelSelection_Sounds {
    engine::AudioSource* bgMusic = nullptr;          // the scene's music
    engine::AudioSource* defaultBtnSFX = nullptr;    // ordinary buttons
    engine::AudioSource* nextBtnSFX = nullptr;       // confirming a level
    engine::AudioSource* backBtnSFX = nullptr;       // going back
    engine::AudioSource* selectionBtnSFX = nullptr;  // not used by the operations
    engine::AudioSource* buyingBtnSFX = nullptr;     // buying an event
    bool sameBGMInNextScene = false;                 // the music keeps playing into the next scene
};

}  // namespace game
