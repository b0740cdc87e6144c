/*
 * Stands in front of a backend that opens later. Until then calls edit queued VoiceStart records;
 * afterwards they are forwarded to the inner backend. openNow() makes that switch once, and ids
 * handed out earlier are translated through realOf_.
 */
#include "engine/audio/deferred_audio.hpp"

namespace engine {

DeferredAudio::DeferredAudio(Opener open) : open_(std::move(open)) {}

std::string_view DeferredAudio::name() const {
    return inner_ ? inner_->name() : "waiting for the first frame";
}

// An early id whose voice failed to start has no entry and passes through unchanged; as ids are
// not reused, it matches no other voice.
VoiceId DeferredAudio::real(VoiceId voice) const {
    auto it = realOf_.find(voice);
    return it == realOf_.end() ? voice : it->second;
}

VoiceId DeferredAudio::start(const VoiceStart& voice) {
    if (inner_) return inner_->start(voice);
    // A queued voice counts as playing, so one without a clip is refused here.
    if (!voice.clip) return 0;
    const VoiceId id = nextVoiceId();
    waiting_[id] = voice;
    return id;
}

void DeferredAudio::stop(VoiceId voice) {
    if (inner_)
        inner_->stop(real(voice));
    else
        waiting_.erase(voice);
}

bool DeferredAudio::playing(VoiceId voice) const {
    return inner_ ? inner_->playing(real(voice)) : waiting_.count(voice) > 0;
}

void DeferredAudio::setVolume(VoiceId voice, float volume) {
    if (inner_) return inner_->setVolume(real(voice), volume);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
}

void DeferredAudio::setPaused(VoiceId voice, bool paused) {
    if (inner_) return inner_->setPaused(real(voice), paused);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
}

void DeferredAudio::setPausedAll(bool paused) {
    if (inner_) return inner_->setPausedAll(paused);
    pausedAll_ = paused;
}

bool DeferredAudio::pausedAll() const { return inner_ ? inner_->pausedAll() : pausedAll_; }

void DeferredAudio::advance(float realSeconds) {
    // The first call counts to 1 and leaves the voices queued; the second reaches 2, opens the
    // backend and passes its own time on below.
    if (!inner_ && ++advances_ >= 2) openNow();
    if (inner_) inner_->advance(realSeconds);
}

void DeferredAudio::openNow() {
    if (inner_) return;
    inner_ = open_();
    // Set before the voices start, so a global pause requested while waiting already holds them.
    inner_->setPausedAll(pausedAll_);
    // A short sound started a frame ago begins now from its start: a frame late, not lost.
    for (auto& [id, voice] : waiting_)
        if (const VoiceId started = inner_->start(voice)) realOf_[id] = started;
    waiting_.clear();
}

}  // namespace engine
