#include "engine/audio/mix_limiter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer_audio.hpp"
#include "engine/io/assets.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::MixLimiter;

constexpr float kTau = 6.2831853f;

// A quiet tone passes untouched; a burst far over full scale comes out under the ceiling, and
// the volume is back in full within a fraction of a second after it.
TEST(MixLimiterTest, QuietMixPassesLoudPeaksStayUnderTheCeilingAndTheVolumeComesBack) {
    MixLimiter limiter(44100);
    auto tone = [](float amplitude, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            const float v = amplitude * std::sin(kTau * 440.0f * float(i) / 44100.0f);
            out.insert(out.end(), {v, -v});
        }
        return out;
    };
    std::vector<float> quiet = tone(0.8f, 4410);
    const std::vector<float> before = quiet;
    limiter.process(quiet.data(), 4410, 2);
    EXPECT_EQ(quiet, before);

    std::vector<float> loud = tone(1.7f, 4410);
    limiter.process(loud.data(), 4410, 2);
    float peak = 0.0f;
    for (float v : loud) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, MixLimiter::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.8f) << "held down to the ceiling, not far below it";

    std::vector<float> after = tone(0.5f, 22050);  // half a second
    limiter.process(after.data(), 22050, 2);
    EXPECT_GT(limiter.gain(), 0.98f);
}

// The loudest moment of a race, through the real mixer onto SDL's file-writing driver: the race
// music and the water under it, "PERFECT!" at full volume, and all three runners taking off over
// a hurdle together (the computer runners react within a few hundredths of a second of each
// other) with their footsteps, at the volumes the race plays them. Summed as they are, these
// reach past full scale; not one sample of the mix may.
TEST(MixLimiterTest, MusicGradeSoundTakeOffsAndFootstepsTogetherNeverClip) {
    TempFolder folder;
    const std::string file = (folder / "mix.raw").string();
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds per buffer: many times real time
    const std::filesystem::path savedRoot = engine::Assets::root();
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);

    std::string why;
    auto mixer = engine::MixerAudio::open("disk", &why);
    if (!mixer) {
        engine::Assets::setRoot(savedRoot);
        GTEST_SKIP() << "no SDL_mixer on the disk driver: " << why;
    }
    struct Voice {
        const char* clip;
        float volume;
        bool loop;
    };
    const Voice voices[] = {{"sounds/music_race.ogg", 0.5f, true},
                            {"sounds/water_ambient.ogg", 0.4f, true},
                            {"sounds/grade_perfect.ogg", 1.0f, false},
                            {"sounds/footstep_left.ogg", 0.5f, false},
                            {"sounds/footstep_right.ogg", 0.5f, false},
                            {"sounds/footstep_left.ogg", 0.5f, false},
                            {"sounds/jump.ogg", 0.8f, false},
                            {"sounds/jump.ogg", 0.8f, false},
                            {"sounds/jump.ogg", 0.8f, false}};
    // Held until all have started, so they begin in the same buffer.
    mixer->setPausedAll(true);
    engine::VoiceId grade = 0;
    std::vector<std::shared_ptr<engine::AudioClip>> held;  // a freed clip stops its voice
    for (const Voice& v : voices) {
        engine::VoiceStart start;
        start.clip = held.emplace_back(engine::AudioClip::load(v.clip));
        ASSERT_NE(start.clip, nullptr) << v.clip;
        start.volume = v.volume;
        start.loop = v.loop;
        const engine::VoiceId id = mixer->start(start);
        ASSERT_NE(id, 0u) << v.clip;
        if (std::string(v.clip).find("grade") != std::string::npos) grade = id;
    }
    mixer->setPausedAll(false);
    for (int i = 0; i < 2000 && mixer->playing(grade); ++i) SDL_Delay(2);
    mixer.reset();  // closes the device and its file
    held.clear();
    engine::AudioClip::clearCache();
    engine::Assets::setRoot(savedRoot);

    std::ifstream in(file, std::ios::binary);
    std::vector<float> mix;
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) mix.push_back(v);
    const auto first = std::find_if(mix.begin(), mix.end(), [](float v) { return v != 0.0f; });
    ASSERT_NE(first, mix.end()) << "nothing was mixed in " << mix.size() << " samples";
    const std::ptrdiff_t heard = std::min<std::ptrdiff_t>(mix.end() - first, 44100 * 2);
    ASSERT_GT(heard, 44100) << "at least half a second of the mix";

    int clipped = 0;
    float peak = 0.0f;
    for (auto it = first; it != first + heard; ++it) {
        peak = std::max(peak, std::fabs(*it));
        if (std::fabs(*it) >= 1.0f) ++clipped;
    }
    EXPECT_EQ(clipped, 0) << "peak " << peak;
    EXPECT_LE(peak, MixLimiter::kCeiling + 1e-4f);
}

}  // namespace
