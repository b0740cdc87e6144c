/*
 * Holds the program's single backend in current() and chooses what fills it: the mixer, a deferred
 * opening or silence. Assigning a new backend destroys the one before it, so references handed out
 * earlier end there. The suspended flag lives apart from the backend and outlasts its replacement.
 */
#include "engine/audio/audio.hpp"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio/deferred_audio.hpp"
#include "engine/audio/mixer_audio.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

bool gSuspended = false;

std::unique_ptr<AudioBackend> openDevice() {
    std::string why;
    auto mixer = MixerAudio::open(nullptr, &why);
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    // With dummy already asked for in the environment, the first attempt used that driver and a
    // second would only repeat it.
    if (!mixer && !(asked && std::strcmp(asked, "dummy") == 0)) {
        log::info("audio: no sound device (" + why + "); trying the dummy driver");
        mixer = MixerAudio::open("dummy", &why);
    }
    if (!mixer) {
        log::info("audio: the mixer cannot open (" + why + "); running silent");
        return std::make_unique<SilentAudio>();
    }
    return mixer;
}

}  // namespace

void Audio::suspend(bool suspended) {
    gSuspended = suspended;
    if (suspended) backend().setPausedAll(true);  // now: a backgrounded app may run no more frames
}

bool Audio::suspended() { return gSuspended; }

AudioBackend& Audio::open(bool headless, bool afterFirstFrame) {
    // Frees the old device before another opens; assignment alone would build the new backend
    // while the old one still existed.
    close();
    if (headless) return openSilent();
    if (afterFirstFrame)
        current() = std::make_unique<DeferredAudio>(openDevice);
    else
        current() = openDevice();
    return *current();
}

void Audio::close() { current().reset(); }

AudioBackend& Audio::backend() {
    if (!current()) current() = std::make_unique<SilentAudio>();
    return *current();
}

SilentAudio& Audio::openSilent() {
    auto silent = std::make_unique<SilentAudio>();
    SilentAudio& ref = *silent;
    current() = std::move(silent);
    return ref;
}

// Null too for a DeferredAudio that fell back to silence inside, since the cast sees only the
// wrapper.
SilentAudio* Audio::silent() { return dynamic_cast<SilentAudio*>(current().get()); }

void Audio::use(std::unique_ptr<AudioBackend> backend) { current() = std::move(backend); }

}  // namespace engine
