/*
 * Settles the global pause before time advances, then refreshes the sources so that voices which
 * just ended are forgotten; render() repeats both without advancing time.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"

namespace engine {

void AudioSystem::beginFrame() {
    AudioBackend& backend = Audio::backend();
    backend.setPausedAll(Audio::pausedFor(world_.audioPaused()));
    backend.advance(world_.time().unscaledDeltaTime);
    AudioSource::refreshAll();
}

void AudioSystem::render() {
    Audio::backend().setPausedAll(Audio::pausedFor(world_.audioPaused()));
    AudioSource::refreshAll();
}

}  // namespace engine
