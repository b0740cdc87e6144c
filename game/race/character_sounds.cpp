/*
 * Awake creates one object at world level with an audio source, keeping pointers to both for
 * callers.
 */
#include "game/race/character_sounds.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void CharacterSounds::awake() {
    audioSource = &world().createObject("CharacterSFX");
    _Audio = &audioSource->addComponent<engine::AudioSource>();
}

}  // namespace game
