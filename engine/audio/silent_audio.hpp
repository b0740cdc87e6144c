#pragma once
// The backend of headless runs and tests: plays nothing, records what would be heard, and keeps
// each voice going for its clip's length in frame time, so isPlaying behaves as with a mixer.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// A sound that became audible.
struct AudioEvent {
    std::string clip;      // clip name
    std::string source;    // name of the object whose source played it
    float volume = 1;      // volume when it became audible, 0..1
    bool oneShot = false;  // played over the source's own clip
    bool loop = false;     // repeats until stopped
    double time = 0;       // the world's real time when it was first heard, seconds
};

// A voice in progress, for tests and debugging.
struct SilentVoice {
    VoiceId id = 0;        // as returned by start
    std::string clip;      // clip name
    std::string source;    // object name
    float volume = 1;      // current volume, 0..1
    bool loop = false;     // repeats until stopped
    bool oneShot = false;  // played over the source's own clip
    bool paused = false;   // paused by its source (the global pause is pausedAll)
    float elapsed = 0;     // seconds heard so far (pauses excluded)
};

class SilentAudio : public AudioBackend {
public:
    const std::vector<AudioEvent>& events() const { return events_; }  // what was heard, in order
    void clearEvents() { events_.clear(); }
    std::vector<SilentVoice> voices() const;  // voices in progress

    std::string_view name() const override { return "silent"; }
    VoiceId start(const VoiceStart& voice) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setPausedAll(bool paused) override { pausedAll_ = paused; }
    bool pausedAll() const override { return pausedAll_; }
    void advance(float realSeconds) override;

private:
    struct Voice {
        SilentVoice state;
        float length = 0;
        bool heard = false;  // an event was recorded; a muted start records it once unmuted
    };
    void hear(Voice& voice);

    std::map<VoiceId, Voice> voices_;
    std::vector<AudioEvent> events_;
    bool pausedAll_ = false;
    double now_ = 0;  // real time of the last start or advance
};

}  // namespace engine
