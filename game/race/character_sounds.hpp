#pragma once
// Gives a character model outside the race its own sound object, as the runners have.
#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class CharacterSounds : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;  // creates the object "CharacterSFX" with an audio source

    // --- fields ---
    engine::GameObject* audioSource = nullptr;  // the sound object it creates
    engine::AudioSource* _Audio = nullptr;      // that object's audio source
};

}  // namespace game
