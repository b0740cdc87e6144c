#include "engine/audio/mix_limiter.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

struct PostMix {
    MixLimiter limiter;
    int channels = 2;
};

std::unique_ptr<PostMix> gPostMix;  // touched by the audio thread only between install and remove

void SDLCALL limit(void* data, Uint8* stream, int bytes) {
    auto* post = static_cast<PostMix*>(data);
    const int samples = bytes / int(sizeof(float));
    post->limiter.process(reinterpret_cast<float*>(stream), samples / post->channels,
                          post->channels);
}

}  // namespace

const uint16_t kMixFormat = AUDIO_F32SYS;

MixLimiter::MixLimiter(int frequency)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(1, frequency))))) {}

void MixLimiter::process(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // Down at once, so no sample passes the ceiling; back up slowly, so the music does not
        // pump with every drum beat. One gain for every channel keeps the stereo image.
        const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
        if (target < gain_)
            gain_ = target;
        else
            gain_ += (target - gain_) * release_;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

void installMixLimiter() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != kMixFormat) return;
    Mix_SetPostMix(nullptr, nullptr);
    gPostMix = std::make_unique<PostMix>(PostMix{MixLimiter(frequency), std::max(1, channels)});
    Mix_SetPostMix(limit, gPostMix.get());
}

void removeMixLimiter() {
    Mix_SetPostMix(nullptr, nullptr);  // waits for the audio thread: the callback is done after it
    gPostMix.reset();
}

}  // namespace engine
