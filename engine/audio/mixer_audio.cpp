/*
 * Plays each started voice on an SDL_mixer channel and tracks the pairing from both sides: voices_
 * maps a voice to its channel, owner_ maps a channel to the last voice put on it. A channel can
 * finish by itself and be reused, so an id counts only while both tables agree and the channel is
 * still busy. start fills both tables, stop and the setters check an id through find, and advance
 * sweeps out voices that have ended.
 */
#include "engine/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mix_limiter.hpp"

namespace engine {
namespace {

constexpr int kChannels = 32;  // grows when a busy scene needs more

// Clamps before scaling, so out-of-range input stays within 0..MIX_MAX_VOLUME; with SDL_mixer's
// maximum of 128, 0.5 becomes 64 and 1.7 becomes 128.
int mixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(const char* driver, std::string* why) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    auto fail = [&](const std::string& what) -> std::unique_ptr<MixerAudio> {
        if (why) *why = what + ": " + SDL_GetError();
        // Drops the override again, so a failed attempt with a named driver does not bind a later
        // open that names none.
        if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, kMixFormat, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("Mix_OpenAudio");
    }
    std::unique_ptr<MixerAudio> mixer(new MixerAudio());
    const char* current = SDL_GetCurrentAudioDriver();
    mixer->name_ = std::string("mixer (") + (current ? current : "?") + ")";
    mixer->owner_.assign(size_t(Mix_AllocateChannels(kChannels)), 0);
    installMixLimiter();
    return mixer;
}

// Channels are halted first because releaseChunks frees samples they could still be reading, and
// the device closes only after that.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    removeMixLimiter();
    AudioClip::releaseChunks();  // decoded sounds belong to this device's format
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// When every channel is busy the count doubles: with 32 in use it becomes 64 and channel 32, the
// first new one, is returned. Gives -1 if the mixer did not grow.
int MixerAudio::freeChannel() {
    int channel = Mix_GroupAvailable(-1);  // a paused channel still counts as busy
    if (channel >= 0) return channel;
    const int before = int(owner_.size());
    owner_.resize(size_t(Mix_AllocateChannels(before * 2)), 0);
    return int(owner_.size()) > before ? before : -1;
}

const MixerAudio::Voice* MixerAudio::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    if (owner_[size_t(ch)] != voice || !Mix_Playing(ch)) return nullptr;
    return &it->second;
}

VoiceId MixerAudio::start(const VoiceStart& voice) {
    Mix_Chunk* chunk = voice.clip ? voice.clip->chunk() : nullptr;
    if (!chunk) return 0;
    const int channel = freeChannel();
    if (channel < 0) return 0;
    // Volume first, so the first samples are not heard at the channel's old volume.
    Mix_Volume(channel, mixVolume(voice.volume));
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) return 0;
    if (voice.paused || pausedAll_) Mix_Pause(channel);
    // The channel's previous voice may have ended without advance having swept it yet; its entry
    // goes now, so no two voices name the same channel.
    if (VoiceId old = owner_[size_t(channel)]) voices_.erase(old);
    const VoiceId id = nextVoiceId();
    owner_[size_t(channel)] = id;
    voices_[id] = {channel, voice.paused};
    return id;
}

void MixerAudio::stop(VoiceId voice) {
    if (const Voice* v = find(voice)) Mix_HaltChannel(v->channel);
    voices_.erase(voice);
}

bool MixerAudio::playing(VoiceId voice) const { return find(voice) != nullptr; }

void MixerAudio::setVolume(VoiceId voice, float volume) {
    if (const Voice* v = find(voice)) Mix_Volume(v->channel, mixVolume(volume));
}

void MixerAudio::setPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !find(voice)) return;
    it->second.paused = paused;
    // During a global pause a resume is only recorded in the flag; setPausedAll(false) later wakes
    // the channel.
    if (paused)
        Mix_Pause(it->second.channel);
    else if (!pausedAll_)
        Mix_Resume(it->second.channel);
}

void MixerAudio::setPausedAll(bool paused) {
    if (paused == pausedAll_) return;
    pausedAll_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    // Resuming everything also woke voices their own sources keep paused.
    for (auto& [id, v] : voices_)
        if (v.paused) Mix_Pause(v.channel);
}

void MixerAudio::advance(float) {
    std::erase_if(voices_, [&](auto& entry) {
        const int ch = entry.second.channel;
        if (owner_[size_t(ch)] == entry.first && Mix_Playing(ch)) return false;
        // Clears the channel only if it still belongs to this voice, so a newer owner is kept.
        if (owner_[size_t(ch)] == entry.first) owner_[size_t(ch)] = 0;
        return true;
    });
}

}  // namespace engine
