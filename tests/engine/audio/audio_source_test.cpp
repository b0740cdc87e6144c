/*
 * Tests AudioSource against a silent backend that records each audible start as an event and keeps
 * the running voices with their elapsed time. A source starts, stops and pauses voices in the
 * backend, and world frames of 1/60 s, with an AudioSystem added to the world, move the clock on.
 * The backend has to be open before a source plays, which SetUp sees to. Clip lengths are whole
 * numbers of frames, 30 for jump and 15 for coin, so tests can name the exact frame on which a
 * sound ends.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::World;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer refers to the backend that Audio holds and is good until TearDown closes it.
        silent = &engine::Audio::openSilent();
        world.addSystem(&system);
    }
    // Runs before the members are destroyed, so the sources outlive the backend.
    void TearDown() override { engine::Audio::close(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.frame(1 / 60.0f);
    }
    AudioSource& source(const std::string& object, std::shared_ptr<AudioClip> clip = nullptr) {
        auto& s = world.createObject(object).addComponent<AudioSource>();
        s.clip = clip ? clip : jump;
        return s;
    }
    // Looks at the first voice playing the clip. With none it gives -1, which cannot be confused
    // with a voice that has just started, at 0.
    float elapsed(const std::string& clip) const {
        for (auto& v : silent->voices())
            if (v.clip == clip) return v.elapsed;
        return -1;
    }

    // The system is built from the world, so the world must come first.
    World world;
    engine::AudioSystem system{world};
    engine::SilentAudio* silent = nullptr;
    std::shared_ptr<AudioClip> jump = AudioClip::make("jump", 0.5f);  // 30 frames of 1/60 s
    std::shared_ptr<AudioClip> coin = AudioClip::make("coin", 0.25f);
};

TEST_F(AudioSourceTest, PlayIsHeardAndEndsAfterTheClipsLength) {
    AudioSource& s = source("Player");
    s.setVolume(0.8f);
    frames(3);
    s.play();
    ASSERT_EQ(silent->events().size(), 1u);
    const auto& e = silent->events()[0];
    EXPECT_EQ(e.clip, "jump");
    EXPECT_EQ(e.source, "Player");
    EXPECT_FLOAT_EQ(e.volume, 0.8f);
    EXPECT_FALSE(e.oneShot);
    EXPECT_FALSE(e.loop);
    EXPECT_NEAR(e.time, 3 / 60.0, 1e-6);

    // 29 frames are 0.483 s of the 0.5 s clip; the thirtieth ends it.
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, PlayReplacesOneShotsLayerAndStopEndsBoth) {
    AudioSource& s = source("Player");
    s.setVolume(0.8f);
    s.play();
    frames(10);
    s.playOneShot(coin, 0.5f);
    s.play();  // from the start again, over the same one-shot
    ASSERT_EQ(silent->events().size(), 3u);
    EXPECT_TRUE(silent->events()[1].oneShot);
    // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(silent->events()[1].volume, 0.4f);
    // Three starts but two voices: the second play took the place of the first jump.
    ASSERT_EQ(silent->voices().size(), 2u);
    EXPECT_FLOAT_EQ(elapsed("jump"), 0);

    // The one-shot alone keeps the source playing.
    frames(15);
    s.stop();
    s.playOneShot(coin);
    frames(1);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    AudioSource& s = source("Music");
    s.loop = true;
    s.play();
    s.playOneShot(coin);  // one-shots never loop
    // 120 frames are 2 s, four passes of the looping clip.
    frames(120);
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(silent->voices().size(), 1u);
    EXPECT_EQ(silent->voices()[0].clip, "jump");
    EXPECT_EQ(silent->events().size(), 2u);  // one start each, no repeats
    EXPECT_TRUE(silent->events()[0].loop);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SilentSourcesAreNotHeard) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> silence;
        bool stillPlays;  // a muted source plays on inaudibly
    };
    const Case cases[] = {
        {"muted", [](AudioSource& s) { s.mute = true; }, true},
        {"volume zero", [](AudioSource& s) { s.setVolume(0); }, true},
        {"disabled", [](AudioSource& s) { s.setEnabled(false); }, false},
        {"inactive object", [](AudioSource& s) { s.gameObject().setActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        silent->clearEvents();
        AudioSource& s = source(c.name);
        c.silence(s);
        s.play();
        s.playOneShot(coin);
        EXPECT_TRUE(silent->events().empty());
        EXPECT_EQ(s.isPlaying(), c.stillPlays);
        s.stop();
    }
}

TEST_F(AudioSourceTest, MuteAndVolumeChangesReachWhatPlays) {
    AudioSource& s = source("Music");
    s.loop = true;
    s.mute = true;
    s.play();
    frames(5);
    EXPECT_TRUE(silent->events().empty());
    s.mute = false;
    // Written straight to the field, so it is the next frame that carries mute and volume to the
    // backend.
    s.volume = 0.3f;
    frames(1);
    ASSERT_EQ(silent->events().size(), 1u);  // heard once it is unmuted
    EXPECT_FLOAT_EQ(silent->events()[0].volume, 0.3f);
    s.mute = true;
    frames(1);
    // Muting a voice already started turns it down to 0 instead of ending it.
    EXPECT_FLOAT_EQ(silent->voices()[0].volume, 0);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSounds) {
    AudioSource& s = source("Runner");
    s.loop = true;
    s.play();
    s.playOneShot(coin);
    s.gameObject().setActive(false);
    // No frame has run: deactivating ends the voices at once. Destroying the object afterwards
    // must then get through a frame with nothing left to stop.
    EXPECT_TRUE(silent->voices().empty());
    world.destroy(s.gameObject());
    frames(1);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceAndResumesThem) {
    AudioSource& sfx = source("Player");
    AudioSource& music = source("Music");
    music.loop = true;
    sfx.play();
    music.play();
    frames(10);

    world.setAudioPaused(true);
    AudioSource& late = source("Late", coin);
    late.play();  // started inside the pause: held too
    // Four times the jump clip's length, so a sound that was not held would have ended.
    frames(120);
    EXPECT_TRUE(silent->pausedAll());
    // Both jump voices stand at ten frames, so it does not matter which one is found.
    EXPECT_NEAR(elapsed("jump"), 10 / 60.0f, 1e-4);
    EXPECT_FLOAT_EQ(elapsed("coin"), 0);
    EXPECT_TRUE(sfx.isPlaying());  // held, not ended

    world.setAudioPaused(false);
    frames(19);
    EXPECT_TRUE(sfx.isPlaying());
    frames(1);
    EXPECT_FALSE(sfx.isPlaying());  // 30 unpaused frames in all
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSourceTest, SourcePauseAndGlobalPauseDoNotUndoEachOther) {
    AudioSource& s = source("Player");
    s.play();
    s.pause();
    // A source's own pause makes isPlaying false, whereas under the global pause it stays true.
    EXPECT_FALSE(s.isPlaying());
    world.setAudioPaused(true);
    frames(1);
    world.setAudioPaused(false);
    frames(60);
    EXPECT_FLOAT_EQ(elapsed("jump"), 0);  // the global resume left the source's own pause alone
    s.unpause();
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectActivates) {
    auto& object = world.createObject("Splash");
    // Inactive first, so that clip and playOnAwake are in place when activation starts the sound,
    // with no frame in between.
    object.setActive(false);
    auto& s = object.addComponent<AudioSource>();
    s.clip = jump;
    s.playOnAwake = true;
    EXPECT_TRUE(silent->events().empty());
    object.setActive(true);
    ASSERT_EQ(silent->events().size(), 1u);
    EXPECT_EQ(silent->events()[0].source, "Splash");
}

TEST_F(AudioSourceTest, CopyKeepsSettingsButNotWhatPlays) {
    AudioSource& original = source("Runner");
    original.loop = true;
    original.setVolume(0.5f);
    original.play();
    auto& copy = world.createObject("Copy").attach(std::make_unique<AudioSource>(original));
    auto& s = static_cast<AudioSource&>(copy);
    EXPECT_FALSE(s.isPlaying());
    s.stop();
    EXPECT_TRUE(original.isPlaying());  // stopping the copy never reaches the original's voice
    EXPECT_EQ(s.clip, jump);
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
}

}  // namespace
