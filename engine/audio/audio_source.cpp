/*
 * Turns a source's settings into voices on the current backend and keeps their ids: one for
 * play(), a list for one-shots. A voice that starts puts its source on a shared list, which
 * refreshAll() walks to forget ended voices and push volume or mute changes. The list holds raw
 * pointers, so a source has to leave it before it is destroyed.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// Sources with voices, so the audio system refreshes them without walking the scene.
std::vector<AudioSource*>& sounding() {
    static std::vector<AudioSource*> sources;
    return sources;
}

}  // namespace

// Voice ids and the pause flag stay at their defaults, so a copy never controls the voices of the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    stop();
    // stop() returns early when no voice is held, yet the source may still be listed, as after
    // play() without a clip; a pointer left there would dangle in refreshAll().
    track(false);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

float AudioSource::heardVolume(float scale) const {
    // The volume is clamped before scaling as well as after: volume 2 at scale 0.5 gives 0.5, not
    // 1, while volume 0.5 at scale 3 ends at 1.
    return mute ? 0.0f : std::clamp(std::clamp(volume, 0.0f, 1.0f) * scale, 0.0f, 1.0f);
}

void AudioSource::startVoice(VoiceId& slot, const std::shared_ptr<AudioClip>& sound, float scale,
                             bool oneShot) {
    AudioBackend& backend = Audio::backend();
    // The pause may have changed since the audio system last looked; a new voice must honour it.
    backend.setPausedAll(Audio::pausedFor(world().audioPaused()));
    VoiceStart start;
    start.clip = sound;
    start.source = gameObject().name();
    start.volume = heardVolume(scale);
    start.loop = loop && !oneShot;
    start.oneShot = oneShot;
    // A one-shot started on a paused source is held until unpause(); play() has cleared the flag
    // by the time it gets here.
    start.paused = paused_;
    start.time = world().time().unscaledTime;
    slot = backend.start(start);
    appliedVolume_ = std::clamp(volume, 0.0f, 1.0f);
    appliedMute_ = mute;
    if (slot) track(true);
}

void AudioSource::play() {
    unpause();  // one-shots held with the old clip go on as well
    if (voice_) Audio::backend().stop(voice_);
    // The old voice is gone even if the checks below prevent a new one, so its id must not linger.
    voice_ = 0;
    if (!clip || !isActiveAndEnabled()) return;
    startVoice(voice_, clip, 1, false);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
    if (!sound || !isActiveAndEnabled()) return;
    // This may take the source off the shared list; startVoice() puts it back if the new voice
    // starts.
    forgetEnded();
    OneShot shot{0, std::max(volumeScale, 0.0f)};
    startVoice(shot.voice, sound, shot.scale, true);
    if (shot.voice) oneShots_.push_back(shot);
}

void AudioSource::stop() {
    if (!voice_ && oneShots_.empty()) return;
    AudioBackend& backend = Audio::backend();
    if (voice_) backend.stop(voice_);
    for (const OneShot& s : oneShots_) backend.stop(s.voice);
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
    track(false);
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& backend = Audio::backend();
    if (voice_) backend.setPaused(voice_, true);
    for (const OneShot& s : oneShots_) backend.setPaused(s.voice, true);
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& backend = Audio::backend();
    if (voice_) backend.setPaused(voice_, false);
    for (const OneShot& s : oneShots_) backend.setPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const AudioBackend& backend = Audio::backend();
    if (voice_ && backend.playing(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return backend.playing(s.voice); });
}

void AudioSource::setVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

// Drops ids the backend no longer reports as playing. Paused voices still count as playing there,
// so a pause does not lose them.
void AudioSource::forgetEnded() {
    const AudioBackend& backend = Audio::backend();
    if (voice_ && !backend.playing(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.playing(s.voice); });
    if (!voice_ && oneShots_.empty()) track(false);
}

void AudioSource::refresh() {
    forgetEnded();
    const float base = std::clamp(volume, 0.0f, 1.0f);
    if (base == appliedVolume_ && mute == appliedMute_) return;
    appliedVolume_ = base;
    appliedMute_ = mute;
    AudioBackend& backend = Audio::backend();
    if (voice_) backend.setVolume(voice_, heardVolume(1));
    // Each one-shot keeps its own scale: at volume 0.5, one started with scale 0.4 is set to 0.2.
    for (const OneShot& s : oneShots_) backend.setVolume(s.voice, heardVolume(s.scale));
}

void AudioSource::refreshAll() {
    const std::vector<AudioSource*> sources =
        sounding();  // refresh may drop a source from the list
    for (AudioSource* s : sources) s->refresh();
}

// Looks the source up first, so it is listed at most once however many voices it starts.
void AudioSource::track(bool isSounding) {
    auto& list = sounding();
    const bool listed = std::find(list.begin(), list.end(), this) != list.end();
    if (isSounding && !listed) list.push_back(this);
    if (!isSounding && listed) std::erase(list, this);
}

}  // namespace engine
