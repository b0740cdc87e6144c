#pragma once
// The game's one audio backend. Opening never fails: a machine without a sound card (ALSA has
// no device) falls back to SDL's dummy driver, and failing that to silence.
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class SilentAudio;

class Audio {
public:
    // Mixer (default device, then dummy) or silent. After the first frame: the device opens
    // once a frame has been drawn, and sounds started before wait for it.
    static AudioBackend& open(bool headless = false, bool afterFirstFrame = false);
    static void close();                                     // stops every voice, frees the device
    static AudioBackend& backend();                          // the open one; silent if none is open
    static SilentAudio& openSilent();                        // a fresh silent backend replaces it
    static SilentAudio* silent();                            // the backend if it is the silent one
    static void use(std::unique_ptr<AudioBackend> backend);  // replaces the backend (tests)

    // The app's own pause, over the world's: every voice holds while the app is in the background.
    // Suspending pauses the backend at once; lifting it leaves the world's pause to the next frame.
    static void suspend(bool suspended);
    static bool suspended();
    static bool pausedFor(bool worldPaused) { return worldPaused || suspended(); }
};

}  // namespace engine
