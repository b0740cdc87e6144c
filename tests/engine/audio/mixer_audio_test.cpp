#include "engine/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_EQ(Mix_Paused(-1), 3);
    world.setAudioPaused(false);
    world.frame(1 / 60.0f);
    EXPECT_EQ(Mix_Paused(-1), 1);  // the music stays held by its own pause

    // The dummy device consumes sound in real time; the 0.25 s beep ends on its own.
    for (int i = 0; i < 200 && effect.isPlaying(); ++i) {
        SDL_Delay(10);
        world.frame(1 / 60.0f);
    }
    EXPECT_FALSE(effect.isPlaying());
    music.unpause();
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioMixerTest, OpenNeverFails) {
    engine::AudioBackend& headless = Audio::open(true);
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
