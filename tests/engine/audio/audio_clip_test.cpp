/*
 * Loads AudioClip objects from the audio fixtures and checks their name, path and length, that a
 * second load returns the same clip, and that a failed load gives a null clip with a single
 * warning. The fixture swaps the assets folder for each test and empties the clip cache
 * afterwards.
 */
#include "engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"

namespace {

using engine::AudioClip;

// Points the assets folder at the audio fixtures for one test.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Assets::root();
        engine::Assets::setRoot(TIDESPRINT_FIXTURES "/audio");
    }
    void TearDown() override {
        // Clears the cache so that no clip loaded from this folder is reused by a later test.
        AudioClip::clearCache();
        engine::Assets::setRoot(saved);
    }
    std::filesystem::path saved;
};

// No mixer is open here: lengths come from the file headers alone.
TEST_F(AudioClipTest, LoadsNameAndLengthWithoutAMixer) {
    struct Case {
        const char* path;
        const char* name;
        float length;
    };
    for (const Case& c :
         {Case{"sounds/beep.wav", "beep", 0.25f}, Case{"sounds/tone.ogg", "tone", 0.75f}}) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::load(c.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->path(), c.path);
        EXPECT_NEAR(clip->length(), c.length, 0.01f);
        EXPECT_EQ(AudioClip::load(c.path), clip);  // cached
    }
}

TEST_F(AudioClipTest, UnreadableFileIsOneWarningNamingIt) {
    for (const char* path : {"sounds/nowhere.wav", "sounds/not_sound.wav", "../outside.wav"}) {
        SCOPED_TRACE(path);
        // A fresh capture per path, so each count starts at zero. The second load fails as well
        // but adds no warning.
        engine::LogCapture log;
        EXPECT_FALSE(AudioClip::load(path));
        EXPECT_FALSE(AudioClip::load(path));
        ASSERT_EQ(log.count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(path));
    }
}

}  // namespace
