#pragma once
// The splash controller's settings, grouped as the scene editor shows them.
#include <cstdint>

#include "game/state/scenes.hpp"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

struct SplashProperties {
    // How the splash image blinks.
    enum class BlinkType : int32_t {
        onlyOnce = 0,  // one fade-out and one fade-in
        inLoop = 1,    // fade-out and fade-in again and again
    };

    engine::Image* splashImage = nullptr;       // the image that blinks
    engine::Image* fillBar = nullptr;           // progress bar drawn by its fill amount
    bool canBlink = false;                      // whether the image blinks at all
    BlinkType blinkType = BlinkType::onlyOnce;  // one blink or a loop of them
    float blinkSpeed = 0.0f;                    // shortens each blink step
    float waitTime = 0.0f;                      // seconds the splash stays before the bar fills
    Scenes nextScene = Scenes::MyMainMenu;      // loaded by its name afterwards
    bool playBgMusic = false;                   // whether the background music starts here
    engine::AudioSource* bgMusic = nullptr;     // the background music
    bool sameBGMInNextScene = false;            // the music keeps playing across scene loads
};

}  // namespace game
