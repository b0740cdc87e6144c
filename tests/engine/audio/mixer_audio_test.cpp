/*
 * Runs the SDL_mixer backend on SDL's dummy driver and checks sources against SDL_mixer's own
 * counts of playing and paused channels and music. Short clips play on channels. A long clip is
 * streamed through SDL_mixer's single music player if that is free, and goes to a channel if not.
 * Tests skip when the dummy driver cannot be opened, except the last, which checks that
 * Audio::open gives a usable backend whatever the machine has.
 */
#include "engine/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Assets::root();
        engine::Assets::setRoot(TIDESPRINT_FIXTURES "/audio");
    }
    // Audio closes first, so no voice is still using a clip when the cache lets go of it.
    void TearDown() override {
        Audio::close();
        AudioClip::clearCache();
        engine::Assets::setRoot(saved);
    }
    std::filesystem::path saved;
};

TEST_F(AudioMixerTest, PlaysPausesAndEndsOnTheDummyDriver) {
    std::string why;
    auto mixer = engine::MixerAudio::open("dummy", &why);
    if (!mixer) GTEST_SKIP() << "no SDL_mixer on the dummy driver: " << why;
    EXPECT_EQ(mixer->name(), "mixer (dummy)");
    Audio::use(std::move(mixer));

    engine::World world;
    engine::AudioSystem system(world);
    world.addSystem(&system);
    auto& effect = world.createObject("Player").addComponent<AudioSource>();
    auto& music = world.createObject("Music").addComponent<AudioSource>();
    effect.clip = AudioClip::load("sounds/beep.wav");
    music.clip = AudioClip::load("sounds/tone.ogg");
    ASSERT_TRUE(effect.clip && music.clip);
    EXPECT_NEAR(music.clip->length(), 0.75f, 0.01f);

    music.loop = true;
    music.play();
    effect.play();
    effect.playOneShot(effect.clip, 0.5f);
    EXPECT_TRUE(effect.isPlaying());

    music.pause();
    world.setAudioPaused(true);
    world.frame(1 / 60.0f);
    // Passing -1 asks about all channels: the music, the effect and its one-shot make three.
    EXPECT_EQ(Mix_Paused(-1), 3);
    world.setAudioPaused(false);
    world.frame(1 / 60.0f);
    EXPECT_EQ(Mix_Paused(-1), 1);  // the music stays held by its own pause

    // The dummy device consumes sound in real time; the 0.25 s beep ends on its own.
    for (int i = 0; i < 200 && effect.isPlaying(); ++i) {
        // At most 200 waits of 10 ms, so a beep that fails to end costs about 2 s and not a hang.
        SDL_Delay(10);
        world.frame(1 / 60.0f);
    }
    EXPECT_FALSE(effect.isPlaying());
    music.unpause();
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

// A silent mono 8 kHz 8-bit WAV of the given length.
void writeWav(const std::filesystem::path& file, float seconds) {
    // One byte per sample, so the sample count is also the data size: 12 s give 96000 bytes.
    const uint32_t rate = 8000, samples = uint32_t(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Numbers go out in the machine's byte order, which has to be little-endian for a WAV file.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    // From here: one channel, the sample rate, bytes per second (the same number here), bytes per
    // sample frame, bits per sample.
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out << "data";
    u32(samples);
    // Unsigned 8-bit samples rest at 128, not 0.
    const std::vector<char> silence(samples, char(128));
    out.write(silence.data(), std::streamsize(silence.size()));
}

TEST_F(AudioMixerTest, LongClipsStreamAsMusicAndAnotherAtTheSameTimeIsMixed) {
    const auto folder = std::filesystem::temp_directory_path() / "tidesprint-stream-test";
    std::filesystem::create_directories(folder / "sounds");
    writeWav(folder / "sounds/menu.wav", 12.0f);
    writeWav(folder / "sounds/race.wav", 11.0f);
    engine::Assets::setRoot(folder);
    std::string why;
    auto mixer = engine::MixerAudio::open("dummy", &why);
    if (!mixer) GTEST_SKIP() << "no SDL_mixer on the dummy driver: " << why;
    Audio::use(std::move(mixer));

    engine::World world;
    engine::AudioSystem system(world);
    world.addSystem(&system);
    auto& menu = world.createObject("Menu").addComponent<AudioSource>();
    auto& race = world.createObject("Race").addComponent<AudioSource>();
    menu.clip = AudioClip::load("sounds/menu.wav");
    race.clip = AudioClip::load("sounds/race.wav");
    ASSERT_TRUE(menu.clip && race.clip);
    EXPECT_TRUE(menu.clip->streamed());

    menu.loop = true;
    menu.setVolume(0.5f);
    menu.play();
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing decoded onto a channel";
    // A volume of -1 reads the level without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    // Paused by its source, then by the global pause: the global resume leaves it held.
    menu.pause();
    world.setAudioPaused(true);
    world.frame(1 / 60.0f);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    world.setAudioPaused(false);
    world.frame(1 / 60.0f);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    menu.unpause();
    EXPECT_EQ(Mix_PausedMusic(), 0);

    race.play();  // the music player is taken: this one plays on a channel
    EXPECT_TRUE(race.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    world.frame(1 / 60.0f);
    EXPECT_TRUE(menu.isPlaying());

    menu.stop();
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    race.stop();
    race.play();  // the player is free again
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A stream may still be reading its file, so the backend closes before the folder is deleted.
    Audio::close();
    std::filesystem::remove_all(folder);
}

TEST_F(AudioMixerTest, OpenNeverFails) {
    engine::AudioBackend& headless = Audio::open(true);
    // Read before the next open, which may put another backend in its place.
    EXPECT_EQ(headless.name(), "silent");

    // Whatever this machine has (a device, the dummy driver or nothing), a clip plays.
    engine::AudioBackend& backend = Audio::open();
    EXPECT_FALSE(backend.name().empty());
    engine::World world;
    auto& s = world.createObject("Player").addComponent<AudioSource>();
    s.clip = AudioClip::load("sounds/beep.wav");
    ASSERT_TRUE(s.clip);
    s.play();
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
