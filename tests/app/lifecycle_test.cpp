// Going to the background and coming back, with the events SDL sends on a phone and a desktop.
#include "app/lifecycle.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/io/preferences.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::Audio;
using engine::Preferences;

// The event starts zeroed and only its type is set, which is enough for app events, as they carry
// no further data.
SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// SDL reports focus and minimise changes under one type, SDL_WINDOWEVENT, and tells them apart by
// window.event, so both fields are needed.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::openSilent();
        world.addSystem(&audio);
        prefs.setFolder(temp.path());
    }
    void TearDown() override {
        // A test may end while still away, and Audio and Preferences outlive the fixture, so the
        // hold is lifted and the folder reset here. The audio system leaves the world before
        // either is destroyed.
        Audio::suspend(false);
        world.removeSystem(&audio);
        prefs.setFolder({});
        Audio::close();
    }
    void frame() { world.frame(1 / 60.0f); }
    std::string fileText() const { return readText(temp / Preferences::kFileName); }

    Preferences& prefs = Preferences::instance();
    TempFolder temp;
    // The world is declared before audio and lifecycle because both are built with a reference to
    // it. Members are destroyed in reverse, so it also outlives them.
    engine::World world;
    engine::AudioSystem audio{world};
    app::Lifecycle lifecycle{world};
};

TEST_F(AppLifecycleTest, AwayTheVoicesHoldAndUnsavedPreferencesAreWritten) {
    const struct {
        const char* name;
        SDL_Event away, back;
    } cases[] = {
        {"phone", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
        {"desktop", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED),
         windowEvent(SDL_WINDOWEVENT_RESTORED)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row stores a new number (1, 2, 3), so the text found in the file below can't be
        // left over from the row before.
        prefs.setInt("volume", ++n);  // changed, not yet saved by the game
        frame();
        ASSERT_FALSE(Audio::backend().pausedAll());
        lifecycle.handleEvent(c.away);
        EXPECT_TRUE(Audio::backend().pausedAll());
        EXPECT_NE(fileText().find("\"volume\": " + std::to_string(n)), std::string::npos);
        frame();  // a frame while away keeps the voices held
        EXPECT_TRUE(Audio::backend().pausedAll());
        lifecycle.handleEvent(c.back);
        EXPECT_FALSE(Audio::backend().pausedAll());
    }
}

// Two holds overlap here, the race's own and the app's. Coming back lifts only the app's, so the
// voices start again only after setAudioPaused(false) and a frame.
TEST_F(AppLifecycleTest, APausedRaceStaysSilentWhenTheAppComesBack) {
    world.setAudioPaused(true);  // the race's own pause
    lifecycle.handleEvent(appEvent(SDL_APP_WILLENTERBACKGROUND));
    lifecycle.handleEvent(appEvent(SDL_APP_DIDENTERFOREGROUND));
    frame();
    EXPECT_TRUE(Audio::backend().pausedAll());
    world.setAudioPaused(false);  // the player resumes
    frame();
    EXPECT_FALSE(Audio::backend().pausedAll());
}

TEST_F(AppLifecycleTest, AFailedFlushKeepsTheValuesForTheNextTry) {
    prefs.setInt("coins", 7);
    // A folder standing under the file's name makes the write fail. It stays empty, so the plain
    // remove() further down can delete it.
    std::filesystem::create_directory(temp / Preferences::kFileName);  // the file cannot be written
    lifecycle.handleEvent(appEvent(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_EQ(prefs.getInt("coins"), 7);
    // Coming back first makes the next "away" a new departure, with its own attempt to write.
    lifecycle.handleEvent(appEvent(SDL_APP_DIDENTERFOREGROUND));

    std::filesystem::remove(temp / Preferences::kFileName);
    lifecycle.handleEvent(appEvent(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_NE(fileText().find("\"coins\": 7"), std::string::npos);
}

TEST_F(AppLifecycleTest, ThePhonesEventsAreTakenAsTheyArePostedNotWhenRead) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        app::Lifecycle watched{world};
        watched.watchAppEvents();
        prefs.setInt("coins", 3);
        SDL_Event away = appEvent(SDL_APP_WILLENTERBACKGROUND);
        // Nothing polls the queue in this test, so the pause and the write checked next must have
        // happened before SDL_PushEvent returned.
        SDL_PushEvent(&away);  // Android reads the queue only once the app is back
        EXPECT_TRUE(Audio::backend().pausedAll());
        EXPECT_NE(fileText().find("\"coins\": 3"), std::string::npos);
        watched.handleEvent(away);  // the same event read from the queue later does nothing more
        SDL_Event back = appEvent(SDL_APP_DIDENTERFOREGROUND);
        SDL_PushEvent(&back);
        EXPECT_FALSE(Audio::backend().pausedAll());
        watched.handleEvent(
            away);  // a queued "away" read after coming back is the watch's, not news
        EXPECT_FALSE(Audio::backend().pausedAll());
    }
    // The two pushed events were never polled. They are flushed so that no later reader in this
    // process finds them, after the watching object's scope has ended.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
