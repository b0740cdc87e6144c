#pragma once
// Opens the sound device only once a frame has been drawn, so a start shows its first picture
// sooner. Sounds started before then wait, with their volume and pauses, and begin as soon as
// the device is open; their ids stay valid.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class DeferredAudio : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    // `open` makes the real backend; it runs at the second advance (the first frame's is done).
    explicit DeferredAudio(Opener open);

    std::string_view name() const override;  // "waiting for the first frame" until open
    VoiceId start(const VoiceStart& voice) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setPausedAll(bool paused) override;
    bool pausedAll() const override;
    void advance(float realSeconds) override;

    bool opened() const { return inner_ != nullptr; }
    void openNow();  // opens the device and starts what waits, if not done yet

private:
    VoiceId real(VoiceId voice) const;  // the open backend's id for one given out before

    Opener open_;
    std::unique_ptr<AudioBackend> inner_;
    int advances_ = 0;
    bool pausedAll_ = false;
    std::map<VoiceId, VoiceStart> waiting_;  // started before the device opened, in order
    std::map<VoiceId, VoiceId> realOf_;      // their ids once started there
};

}  // namespace engine
