#pragma once
// The backend on SDL_mixer: every voice gets a mixer channel of its own, except a long clip
// (music), which streams through the mixer's one music player while that is free.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudio : public AudioBackend {
public:
    // Opens the device on the named SDL audio driver, or SDL's choice when null; null and the
    // reason in `why` when it cannot.
    static std::unique_ptr<MixerAudio> open(const char* driver, std::string* why = nullptr);
    ~MixerAudio() override;  // stops every voice and closes the device
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::string_view name() const override { return name_; }
    VoiceId start(const VoiceStart& voice) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setPausedAll(bool paused) override;
    bool pausedAll() const override { return pausedAll_; }
    void advance(float realSeconds) override;

private:
    struct Voice {
        int channel = -1;
        bool paused = false;  // by its source
    };
    MixerAudio() = default;
    int freeChannel();
    const Voice* find(VoiceId voice) const;  // null once its channel ended or went to another voice
    VoiceId startMusic(const VoiceStart& voice, Mix_Music* music);
    bool isMusic(VoiceId voice) const;  // the streamed voice, still playing
    void endMusic();                    // halts and frees the stream

    std::string name_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // voice on each channel
    bool pausedAll_ = false;
    Mix_Music* music_ = nullptr;  // the stream playing, if any
    VoiceId musicVoice_ = 0;
    bool musicPaused_ = false;  // by its source
};

}  // namespace engine
