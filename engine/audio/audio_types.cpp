/*
 * Registers AudioSource and its settings by name; volume goes through setVolume(), so 1.5 is
 * stored as 1, while the other settings are bound to their members.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/io/type_registry.hpp"

namespace engine {

void registerAudioTypes() {
    TypeRegistry::instance()
        .component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::setVolume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
