#pragma once
// The backend on SDL_mixer: every voice gets a mixer channel of its own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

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

    std::string name_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // voice on each channel
    bool pausedAll_ = false;
};

}  // namespace engine
