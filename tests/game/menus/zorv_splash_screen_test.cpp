// The splash controller: loading once, music, the blink and the way on.
#include "game/menus/zorv_splash_screen.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/bg_sound_controller.hpp"
#include "menus_world.hpp"

namespace {

using game::SplashProperties;
using game::Zorv_SplashScreen;
using menustest::MenusWorld;

// A splash built in code that stays put: no blink and a long wait, unless a test says otherwise.
struct SplashTest : ::testing::Test {
    // Adds a new splash with its own objects to the world at each call, so a test may hold several
    // at once. The world owns them, and the reference is good until its scene ends. Without an
    // image, splashImage is left unset.
    Zorv_SplashScreen& splash(bool withImage = true) {
        engine::GameObject& o = w.world().createObject("Splash");
        auto& s = o.addComponent<Zorv_SplashScreen>();
        if (withImage)
            s.splashProps.splashImage =
                &w.world().createObject("Image").addComponent<engine::Image>();
        auto& bar = w.world().createObject("Bar").addComponent<engine::Image>();
        bar.fillAmount = 0.0f;
        s.splashProps.fillBar = &bar;
        s.splashProps.waitTime = 1000.0f;
        return s;
    }
    // Reads through splashImage, so it is not for a splash made with splash(false).
    float alpha(Zorv_SplashScreen& s) { return s.splashProps.splashImage->color.a; }

    MenusWorld w;
};

TEST_F(SplashTest, BlinkDelaysFollowTheBlinkSpeed) {
    struct Case {
        float blinkSpeed, splashDelay, sweepDelay;
    };
    // The step delay loses 0.01 for each 2.23 of speed: 11.15 is five times that, giving 0.045 -
    // 0.05 = -0.005. The sweep delay is the step delay times a step count of 76, plus 10 for each
    // 2.23: 126 * -0.005 = -0.63. High speeds thus give negative delays, which are kept as they
    // are.
    for (const Case c : {Case{0.0f, 0.045f, 3.42f}, Case{2.23f, 0.035f, 3.01f},
                         Case{11.15f, -0.005f, -0.63f}, Case{22.3f, -0.055f, -9.68f}}) {
        Zorv_SplashScreen& s = splash();
        s.splashProps.blinkSpeed = c.blinkSpeed;
        // The delays are worked out once the splash has run a frame, not when blinkSpeed is set.
        w.frames(1);
        EXPECT_NEAR(s.splashDelay, c.splashDelay, 1e-5f) << c.blinkSpeed;
        EXPECT_NEAR(s.sweepDelay, c.sweepDelay, 1e-4f) << c.blinkSpeed;
    }
}

TEST_F(SplashTest, OneSweepFadesOutPastZeroWithoutClamping) {
    Zorv_SplashScreen& s = splash();
    w.frames(1);
    // Started by hand, since canBlink is not set here. The frame before it lets the splash work
    // out its delays first.
    s.startRoutine(s.BlinkEffect());
    w.seconds(5);
    // 1.14 below full alpha, which is 76 steps of 0.015. At 0.045 seconds a step that takes 3.42
    // seconds, well within the five above.
    EXPECT_NEAR(s.maxAlpha, -0.14f, 1e-4f);
    EXPECT_EQ(s.splashProps.splashImage->color, glm::vec4(1, 1, 1, s.maxAlpha));
}

TEST_F(SplashTest, OnlyOnceFadesOutAndBackInAndStopsWhileTheGameIsPaused) {
    Zorv_SplashScreen& s = splash();
    s.splashProps.canBlink = true;
    s.splashProps.blinkType = SplashProperties::BlinkType::onlyOnce;
    // A little over a ninth of a step per frame: every step takes nine frames, within the sweep.
    const float dt = 0.00501f;
    // About a second of game time: at nine frames a step, 200 frames make some 22 steps of 0.015,
    // which brings alpha to roughly 0.67.
    w.frames(200, dt);
    const float fading = alpha(s);
    EXPECT_LT(fading, 0.9f);
    w.world().time().timeScale = 0.0f;
    w.frames(500, dt);
    EXPECT_EQ(alpha(s), fading) << "the blink waits in game time";
    w.world().time().timeScale = 1.0f;
    // Fading out and back takes about 2 * 76 * 9 = 1368 frames, so these outlast it, and an alpha
    // still at 1 shows that no second blink began.
    w.frames(2000, dt);
    EXPECT_NEAR(alpha(s), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.alphaDifference, -0.015f);
}

TEST_F(SplashTest, ALoopingBlinkEndsAfterItsCyclesEvenWithNegativeDelays) {
    Zorv_SplashScreen& s = splash();
    s.splashProps.canBlink = true;
    s.splashProps.blinkType = SplashProperties::BlinkType::inLoop;
    s.splashProps.blinkSpeed = 30.0f;  // every wait ends on the next frame
    // Gives the splash time to work out its delays, so the two checks below prove that the
    // negative case is really being run.
    w.frames(2);
    ASSERT_LT(s.splashDelay, 0.0f);
    ASSERT_LT(s.sweepDelay, 0.0f);
    w.frames(190);  // two frames a cycle: 95 cycles
    EXPECT_GT(w.world().routineCount(), 1) << "still blinking";
    // Makes 592 frames in all, or about 296 cycles at two frames each. The blink must end
    // somewhere between 95 and that; the exact count is left open.
    w.frames(400);
    EXPECT_EQ(w.world().routineCount(), 1) << "only the wait for the next scene is left";
}

TEST_F(SplashTest, WithoutBlinkingTheBarFillsAfterTheWaitAndTheSceneFollowsHalfASecondLater) {
    w.standIn("MyLevelSelection");
    Zorv_SplashScreen& s = splash();
    s.splashProps.waitTime = 1.0f;
    s.splashProps.nextScene = Scenes::MyLevelSelection;
    // As if the player came from a paused game: the splash must set time and sound going again in
    // its first frame.
    w.world().time().timeScale = 0.0f;
    w.world().setAudioPaused(true);
    w.frames(1);
    EXPECT_EQ(w.world().time().timeScale, 1.0f);
    EXPECT_FALSE(w.world().audioPaused());
    w.seconds(0.9f);
    EXPECT_EQ(s.splashProps.fillBar->fillAmount, 0.0f);
    // Now 1.1 seconds in, past the wait of 1 but short of the switch at 1.5, so the bar is full
    // while the old scene is still there.
    w.seconds(0.2f);
    EXPECT_EQ(s.splashProps.fillBar->fillAmount, 1.0f);
    EXPECT_EQ(alpha(s), 1.0f) << "never blinked";
    EXPECT_EQ(w.scene(), "Empty");
    // Do not read s after this line.
    w.seconds(0.5f);  // the splash and its objects end with the switch
    EXPECT_EQ(w.scene(), "MyLevelSelection");
}

TEST_F(SplashTest, AMissingImageIsLoggedAndTheSplashGoesOn) {
    w.standIn("MyMainMenu");
    engine::LogCapture log;
    Zorv_SplashScreen& s = splash(false);
    // Needed to reach the missing image, because the message is about having nothing to blink.
    s.splashProps.canBlink = true;
    s.splashProps.waitTime = 0.0f;
    w.frames(1);
    EXPECT_TRUE(log.contains("No splash image reference is assigned to blink"));
    w.seconds(0.6f);
    EXPECT_EQ(w.scene(), "MyMainMenu");
}

TEST(SplashScene, LoadsTheSaveOncePerProcessAndKeepsOneMusic) {
    MenusWorld w;
    SaveData::Instance().Coins = 50;
    Zorv_SaveLoad::SaveProgress();
    // Clears the record in memory, so the 50 coins found later can only have been loaded from the
    // file.
    SaveData::Instance() = SaveData{};
    w.standIn("MyMainMenu");

    ASSERT_TRUE(w.scenes().loadScene("MySplashScreen"));
    w.frames(2);
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_EQ(SaveData::Instance().Coins, 50);
    game::BgSoundController* keeper = game::BgSoundController::Instance();
    ASSERT_NE(keeper, nullptr);
    // Objects in the persistent scene outlive a scene switch, which is how the music gets to the
    // main menu.
    EXPECT_EQ(keeper->gameObject().scene(), &w.world().persistentScene());
    w.seconds(3.1f);
    EXPECT_EQ(w.scene(), "MyMainMenu");
    EXPECT_EQ(game::BgSoundController::Instance(), keeper) << "the music came along";

    SaveData::Instance().Coins = 999;  // not saved: a reload would lose it
    ASSERT_TRUE(w.scenes().loadScene("MySplashScreen"));
    w.frames(3);
    EXPECT_EQ(SaveData::Instance().Coins, 999);
    EXPECT_EQ(game::BgSoundController::Instance(), keeper);
    // The splash scene is loaded a second time here, yet one controller and one audio source
    // remain, and the check above shows that it is the first one that stays.
    EXPECT_EQ(w.world().findObjectsOfType<game::BgSoundController>().size(), 1u);
    EXPECT_EQ(w.world().findObjectsOfType<engine::AudioSource>().size(), 1u);
}

TEST(SplashScene, APlayerWhoTurnedMusicOffHearsNoneOfIt) {
    MenusWorld w;
    SaveData::Instance().isMusic = false;
    Zorv_SaveLoad::SaveProgress();
    SaveData::Instance() = SaveData{};  // as a new process: the setting is in the file only
    w.standIn("MyMainMenu");
    ASSERT_TRUE(w.scenes().loadScene("MySplashScreen"));
    // Checked frame by frame, since music that starts before the setting is loaded and stops at
    // once would not show in a single check at the end.
    for (int f = 0; f < 60; ++f) {
        w.frames(1);
        // Looked up anew in each frame, because sources can come and go while the scene starts.
        for (engine::AudioSource* source : w.world().findObjectsOfType<engine::AudioSource>())
            ASSERT_FALSE(source->enabled() && source->isPlaying()) << "frame " << f;
    }
    EXPECT_FALSE(SaveData::Instance().isMusic);
}

}  // namespace
