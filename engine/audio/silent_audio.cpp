/*
 * Simulates playback without a device: start and setVolume log an event when a voice first has
 * volume above zero, and advance moves the clock and drops voices that have run their length.
 * Voices live in a map by id, so voices() lists them in id order.
 */
#include "engine/audio/silent_audio.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"

namespace engine {

std::vector<SilentVoice> SilentAudio::voices() const {
    std::vector<SilentVoice> out;
    for (auto& [id, v] : voices_) out.push_back(v.state);
    return out;
}

VoiceId SilentAudio::start(const VoiceStart& voice) {
    if (!voice.clip) return 0;
    // The clock never runs backwards, even if the caller's time lags behind the frames already
    // added.
    now_ = std::max(now_, voice.time);
    const VoiceId id = nextVoiceId();
    Voice& v = voices_[id];
    v.state = {id,         voice.clip->name(), voice.source, std::clamp(voice.volume, 0.0f, 1.0f),
               voice.loop, voice.oneShot,      voice.paused, 0};
    v.length = voice.clip->length();
    hear(v);
    return id;
}

// A voice logs at most one event: started at volume 0 and later set to 0.5, it is recorded then,
// with 0.5 and the current time.
void SilentAudio::hear(Voice& v) {
    if (v.heard || v.state.volume <= 0) return;
    v.heard = true;
    events_.push_back(
        {v.state.clip, v.state.source, v.state.volume, v.state.oneShot, v.state.loop, now_});
}

void SilentAudio::stop(VoiceId voice) { voices_.erase(voice); }

bool SilentAudio::playing(VoiceId voice) const { return voices_.count(voice) != 0; }

void SilentAudio::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.state.volume = std::clamp(volume, 0.0f, 1.0f);
    hear(it->second);
}

void SilentAudio::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.state.paused = paused;
}

void SilentAudio::advance(float realSeconds) {
    now_ += realSeconds;
    // now_ has already moved, so real time passes during a global pause while elapsed stands
    // still.
    if (pausedAll_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        SilentVoice& s = it->second.state;
        if (!s.paused) s.elapsed += realSeconds;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // keep a voice one frame too long.
        const bool finished = !s.paused && !s.loop && s.elapsed + 1e-5f >= it->second.length;
        it = finished ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
