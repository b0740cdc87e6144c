#pragma once
// Plays clips from a scene object. A disabled or muted source is silent; the world's global
// audio pause holds every source and lets them go on after.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // same settings, nothing playing
    ~AudioSource() override;

    // --- lifecycle ---
    void onEnable() override;   // plays when playOnAwake is set
    void onDisable() override;  // stops everything this source plays

    // --- playing ---
    void play();  // the clip from its start, replacing what this source plays
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);  // over what plays
    void stop();             // the clip and every one-shot
    void pause();            // holds everything this source plays
    void unpause();          // goes on where pause held it
    bool isPlaying() const;  // something of this source is sounding or held by the global pause
    bool isPaused() const { return paused_; }

    // --- settings ---
    void setVolume(float value);  // clamps to 0..1
    void refresh();  // pushes volume and mute to what plays; the audio system does it each frame
    static void refreshAll();  // refresh every source that plays something

    std::shared_ptr<AudioClip> clip;  // what play() plays
    float volume = 1;                 // 0..1 (values outside are clamped when used)
    bool mute = false;                // plays on, inaudibly
    bool loop = false;                // play() repeats the clip until stopped; read when it starts
    bool playOnAwake = false;         // plays each time the source becomes active and enabled

private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1;
    };
    float heardVolume(float scale) const;  // 0 when muted
    void startVoice(VoiceId& slot, const std::shared_ptr<AudioClip>& clip, float scale,
                    bool oneShot);
    void forgetEnded();
    void track(bool sounding);  // joins or leaves the list refreshAll walks

    VoiceId voice_ = 0;              // the clip started by play()
    std::vector<OneShot> oneShots_;  // one-shots still sounding
    bool paused_ = false;
    float appliedVolume_ = -1;  // last volume pushed: refresh talks to the backend on change only
    bool appliedMute_ = false;
};

}  // namespace engine
