#pragma once
// One runner's sounds, set in the scene.
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace game {

struct CharacterSFX {
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip swimLeft;                // left swim stroke
    Clip swimRight;               // right swim stroke
    Clip footLeft;                // left footstep
    Clip footRight;               // right footstep
    Clip landingSFX;              // landing after a jump or hurdle
    Clip drownSFX;                // falling into a dead zone
    Clip turnSFX;                 // taking a turn (human runner only)
    Clip goodSfX;                 // "GOOD!"
    Clip perfectSFX;              // "PERFECT!"
    Clip badSFX;                  // "BAD!"
    Clip slide;                   // sliding
    Clip prone;                   // crawling
    Clip jump;                    // taking off
    Clip collide;                 // running into a hurdle
    float footStepVolume = 1.0f;  // footsteps
    float swimVolume = 1.0f;      // swim strokes
    float proneVolume = 1.0f;     // crawling
    float slideVolume = 1.0f;     // sliding
    float jumpVolume = 1.0f;      // taking off
    float collidrVolume = 1.0f;   // running into a hurdle
    float landVolume = 1.0f;      // landing
};

}  // namespace game
