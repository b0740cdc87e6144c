#include "engine/audio/audio_backend.hpp"

namespace engine {

VoiceId AudioBackend::nextVoiceId() {
    // Shared by all backends: a source holding an id from a closed backend never hits a new voice.
    static VoiceId next = 1;
    return next++;
}

}  // namespace engine
