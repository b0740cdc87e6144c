#pragma once
// Where sources send their sound: a mixer on a real (or dummy) device, or a silent recorder.
// Sources speak in voices: one clip playing once or looping, started, changed and stopped by id.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is no voice; ids are never reused, not even by another backend

// What a source asks a backend to play.
struct VoiceStart {
    std::shared_ptr<AudioClip> clip;  // the sound
    std::string source;               // name of the object whose source plays it
    float volume = 1;                 // 0..1, already muted and scaled by the source
    bool loop = false;                // repeats until stopped
    bool oneShot = false;             // plays over the source's own clip
    bool paused = false;              // starts paused by its source
    double time = 0;                  // the world's real time when it starts, seconds
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;           // "silent", "mixer (alsa)", ...
    virtual VoiceId start(const VoiceStart& voice) = 0;  // 0 when it cannot play
    virtual void stop(VoiceId voice) = 0;                // ends it now
    virtual bool playing(VoiceId voice) const = 0;       // not yet ended (a paused voice counts)
    virtual void setVolume(VoiceId voice, float volume) = 0;  // 0..1
    virtual void setPaused(VoiceId voice, bool paused) = 0;   // its source's own pause
    virtual void setPausedAll(bool paused) = 0;               // the global pause, over every voice
    virtual bool pausedAll() const = 0;
    virtual void advance(float realSeconds) = 0;  // a frame passed: end finished voices

protected:
    static VoiceId nextVoiceId();  // fresh id for a started voice
};

}  // namespace engine
