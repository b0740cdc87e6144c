#pragma once
// Keeps the finished mix under full scale. The mixer sums its voices in floating point, where a
// sum past 1 is still exact; the limiter then turns the whole mix down for as long as a peak
// needs it and lets it come back up gently, so loud moments get quieter instead of clipping.
#include <cstdint>

namespace engine {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.89f;         // -1 dB: the loudest sample it lets out
    static constexpr float kReleaseSeconds = 0.12f;  // time to come back to full volume

    explicit MixLimiter(int frequency = 44100);  // samples per second of each channel

    void process(float* samples, int frames, int channels);  // interleaved, in place
    float gain() const { return gain_; }                     // 1 when nothing is held down

private:
    float gain_ = 1.0f;
    float release_ = 0.0f;  // share of the way back to 1 covered each frame
};

// The SDL_mixer device format the limiter works on (a float sum keeps its headroom).
extern const uint16_t kMixFormat;

void installMixLimiter();  // on the open mixer's post-mix, for its frequency and channels
void removeMixLimiter();   // before the mixer closes

}  // namespace engine
