/*
 * Checks a backend that takes sound requests at once but opens the real device later, from a
 * factory called in the second frame. Starts, pauses, volume changes and stops made while waiting
 * are remembered, and what still plays is passed to the device when it opens. The test then goes
 * on using the same sources to check that their voices still answer.
 */
#include "engine/audio/deferred_audio.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;

TEST(DeferredAudioTest, SoundsStartedBeforeTheFirstFrameBeginOnceTheDeviceOpens) {
    engine::SilentAudio* device = nullptr;
    int opened = 0;
    // The lambda writes to locals of this test by reference, so they must outlive the backend;
    // device stays null until the factory runs.
    auto deferred = std::make_unique<engine::DeferredAudio>([&] {
        ++opened;
        auto silent = std::make_unique<engine::SilentAudio>();
        device = silent.get();
        return silent;
    });
    // Taken before the move, which leaves the local pointer empty.
    engine::DeferredAudio& audio = *deferred;
    engine::Audio::use(std::move(deferred));

    engine::World world;
    engine::AudioSystem system(world);
    world.addSystem(&system);
    auto& music = world.createObject("Music").addComponent<AudioSource>();
    auto& held = world.createObject("Held").addComponent<AudioSource>();
    auto& dropped = world.createObject("Dropped").addComponent<AudioSource>();
    music.clip = AudioClip::make("menu", 60);
    held.clip = AudioClip::make("wind", 5);
    dropped.clip = AudioClip::make("click", 1);
    music.loop = true;
    music.play();
    held.play();
    dropped.play();
    held.pause();
    music.setVolume(0.4f);
    dropped.stop();
    EXPECT_TRUE(music.isPlaying());

    world.frame(1 / 60.0f);  // the first frame is drawn without the device
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(music.isPlaying());
    world.setAudioPaused(true);
    world.frame(1 / 60.0f);
    ASSERT_EQ(opened, 1);
    ASSERT_TRUE(audio.opened());
    EXPECT_TRUE(device->pausedAll()) << "the pause set while waiting carries over";

    const auto voices = device->voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, "menu");
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    // The global pause is kept apart from each voice's own flag, so the menu is not marked paused
    // while the wind is.
    EXPECT_FALSE(voices[0].paused);
    EXPECT_EQ(voices[1].clip, "wind");
    EXPECT_TRUE(voices[1].paused);

    // The ids given out while waiting still reach the voices.
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(device->voices().size(), 1u);
    world.frame(1 / 60.0f);
    EXPECT_EQ(opened, 1);
    engine::Audio::close();
}

}  // namespace
