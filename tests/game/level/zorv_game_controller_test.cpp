// The level controller's rules, on a controller built in code.
#include "game/level/zorv_game_controller.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "../race/runner_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"

namespace {

using game::Zorv_GameController;

// Holds a controller in a world of its own. SetUp runs no frame, so the controller's start
// sequence has not happened yet: a test can fill in the fields first and let the first frame read
// them, or call the rules directly without any frame.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The saved data is one object shared by the whole process, so coins and unlocked levels
        // from an earlier test would otherwise count in this one.
        SaveData::Instance() = SaveData{};
        controller =
            &w.runtime.world.createObject("GameController").addComponent<Zorv_GameController>();
    }
    // Each label sits on a new object owned by the world; the controller is only given its
    // address, which is good while that object lives.
    engine::Text& text(const std::string& name) {
        return w.runtime.world.createObject(name).addComponent<engine::Text>();
    }
    racetest::RunnerWorld w{false};
    Zorv_GameController* controller = nullptr;
};

TEST_F(ControllerTest, TheClockReadsMinutesAndSecondsWithLeadingZeros) {
    controller->gameplay_UI.levelTime = &text("Time");
    struct Case {
        int seconds;
        const char* shown;
    };
    // 605 seconds are 10 minutes and 5 seconds, 754 are 12 and 34. The last case goes past 99
    // minutes: the minutes grow a third digit instead of wrapping or turning into hours.
    for (const Case c : {Case{1, "00 : 01"}, Case{7, "00 : 07"}, Case{60, "01 : 00"},
                         Case{605, "10 : 05"}, Case{754, "12 : 34"}, Case{6000, "100 : 00"}}) {
        controller->totalMinutes = controller->totalSeconds = 0;
        // The clock is walked up one second and one SetTime() at a time, as a race does it, so
        // every minute boundary on the way is crossed rather than jumped over.
        for (int s = 0; s < c.seconds; ++s) {
            controller->totalSeconds += 1;
            controller->SetTime();
        }
        EXPECT_EQ(controller->gameplay_UI.levelTime->text, c.shown) << c.seconds;
    }
}

TEST_F(ControllerTest, RewardsPayTheWinAndTheTimeShareAndDoubling) {
    game::Gameplay_Level_Props level;
    level.winReward = 100;
    level.isTimeBased = true;
    level.timeInSeconds = 60;
    level.timeReward = 50;
    controller->gameplay_Level_Props = {level};
    controller->gameplay_UI.levelCompleteCoins = &text("Coins");
    // At 31 of the 60 seconds the time share comes to 25 of the 50 coins, so the win pays 100 + 25
    // = 125.
    controller->totalSeconds = 31;
    controller->LevelComplete();
    EXPECT_EQ(SaveData::Instance().Coins, 125);
    EXPECT_EQ(controller->totalReward, 125);
    EXPECT_EQ(controller->gameplay_UI.levelCompleteCoins->text, "125");
    // Doubling pays the same 125 once more on top of what LevelComplete() already put in the save:
    // 125 + 125 = 250. It works from totalReward, so it has to come after the race was settled.
    controller->DoubleYourReward();
    EXPECT_EQ(SaveData::Instance().Coins, 250);
    EXPECT_EQ(controller->gameplay_UI.levelCompleteCoins->text, "250");
    // Whole amounts are written without a decimal point, and a fraction is kept.
    EXPECT_EQ(game::formatCoins(150.0f), "150");
    EXPECT_EQ(game::formatCoins(12.5f), "12.5");
}

TEST_F(ControllerTest, RaceRewardsStopAtTheLargestInt) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    game::Gameplay_Level_Props level;
    level.winReward = 120;
    level.loseReward = 120;
    level.isTimeBased = true;
    level.timeInSeconds = 60;
    level.timeReward = 50;
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        // This is 47 below the largest 32-bit int, so either reward of 120 would already pass the
        // limit before any time share is added. The sum has to stop at the limit, as a signed
        // overflow is undefined in C++ and could leave the player with a negative balance.
        SaveData::Instance().Coins = 2'147'483'600;
        controller->gameplay_Level_Props = {level};
        // Both passes use the same controller, so the reward and the clock of the win are cleared
        // away before the loss is settled.
        controller->totalReward = 0;
        controller->totalSeconds = 31;
        won ? controller->LevelComplete() : controller->LevelFailed();
        EXPECT_EQ(SaveData::Instance().Coins, kMax);
        // Here the balance already stands at the limit, so doubling has to leave it as it is.
        controller->DoubleYourReward();
        EXPECT_EQ(SaveData::Instance().Coins, kMax);
    }
}

TEST_F(ControllerTest, RankBadgesFollowTheBars) {
    auto& ui = controller->gameplay_UI;
    std::vector<std::shared_ptr<engine::Texture>> badges;
    for (int i = 0; i < 3; ++i)
        badges.push_back(
            engine::Texture::fromPixels("badge" + std::to_string(i), 1, 1, {255, 255, 255, 255}));
    engine::Image* images[6];
    for (auto*& image : images)
        image = &w.runtime.world.createObject("Image").addComponent<engine::Image>();
    ui.firstAvatar = images[0], ui.secondAvatar = images[1], ui.thirdAvatar = images[2];
    ui.firstIcon = images[3], ui.secondIcon = images[4], ui.thirdIcon = images[5];
    controller->characterAvatars.assign(6, badges[0]);
    auto bar = [&](const char* name) {
        auto& s = w.runtime.world.createObject(name).addComponent<engine::Slider>();
        s.setMaxValue(10);
        return &s;
    };
    // The order is player, left, right, and the rows below give their bar values in that order
    // too. The badge numbers in a row go human, right, left instead, following the first, second
    // and third icon.
    controller->sliderProps = {bar("P"), bar("L"), bar("R")};
    struct Case {
        float P, L, R;
        int human, right, left;  // badge number each one gets
    };
    // The first two rows are ties: at 9.5 each the human is placed before the left runner, and at
    // 7 each the left runner before the right one. The other five rows are the remaining orders of
    // three different values; in the third, 9, 3 and 5 make the human first, the right runner
    // second and the left one third.
    const Case cases[] = {{9.5f, 9.5f, 3, 1, 3, 2}, {2, 7, 7, 3, 2, 1}, {9, 3, 5, 1, 2, 3},
                          {9, 5, 3, 1, 3, 2},       {5, 3, 7, 2, 1, 3}, {5, 7, 3, 2, 3, 1},
                          {2, 3, 7, 3, 1, 2}};
    for (const Case& c : cases) {
        // The icons are the only place the controller can get the second and third badge from: it
        // deals out the sprites it finds on them. They are put back in the order 1, 2, 3 before
        // each row, or a row would start from the order the last one left.
        ui.firstIcon->sprite = badges[0], ui.secondIcon->sprite = badges[1],
        ui.thirdIcon->sprite = badges[2];
        controller->sliderProps.playerSlider->setValue(c.P);
        controller->sliderProps.leftAISlider->setValue(c.L);
        controller->sliderProps.rightAISlider->setValue(c.R);
        // A rank other than 1, so that the check does not go down the winning path that winLevel()
        // below takes.
        GameManager::Instance().winRank = 2;
        controller->CheckLevelStatus();
        EXPECT_EQ(ui.firstIcon->sprite, badges[c.human - 1]) << c.P << " " << c.L << " " << c.R;
        EXPECT_EQ(ui.secondIcon->sprite, badges[c.right - 1]) << c.P << " " << c.L << " " << c.R;
        EXPECT_EQ(ui.thirdIcon->sprite, badges[c.left - 1]) << c.P << " " << c.L << " " << c.R;
    }
}

TEST_F(ControllerTest, ARunnerComesBackTwoRealSecondsLaterEvenWhilePaused) {
    auto& runner = w.runner();
    engine::GameObject& ragdoll = w.runtime.world.createObject("Ragdoll");
    runner.gameObject().setActive(false);
    controller->ReSpawnPlayer(&ragdoll, &runner.gameObject());
    // Stopped only after the respawn was asked for: the wait already under way must go by real
    // time, or a runner who died just before a pause would stay away until it ended.
    w.runtime.world.time().timeScale = 0.0f;
    // At sixty frames a second two seconds are 120 frames. 119 stop just short of that and two
    // more go just past it, which leaves a frame of room for rounding.
    w.frames(119);
    EXPECT_FALSE(runner.gameObject().activeSelf());
    w.frames(2);
    EXPECT_TRUE(runner.gameObject().activeSelf());
    EXPECT_FALSE(ragdoll.activeSelf());
}

TEST(AdsFacade, LogLinesWithAndWithoutAServiceAndWithSessionAd) {
    racetest::RunnerWorld w(false);
    engine::LogCapture log;
    Zorv_AdsManager::ShowInterstitial(3, "Game Play");
    EXPECT_TRUE(log.contains("Medrix Ads Instance Not Found !"));
    log.clear();

    sdk::AdService::start(w.runtime.world, true);
    // The banner handle is static and may still hold a view from an earlier test; zero makes the
    // first ShowBanner() below create one.
    Zorv_AdsManager::bannerView = 0;
    Zorv_AdsManager::HideBanner();
    EXPECT_TRUE(log.contains("Hide Banner Called ---------->"));
    Zorv_AdsManager::ShowBanner(3, "Game Play");
    const auto view = Zorv_AdsManager::bannerView;
    Zorv_AdsManager::ShowBanner(3, "Game Play");
    EXPECT_EQ(Zorv_AdsManager::bannerView, view);  // made once
    EXPECT_TRUE(log.contains("Show Banner Called ----------> Sequence ID : 3 | Scene : Game Play"));
    log.clear();

    // With SessionAd set, the interstitial and the banner stay silent, while a rewarded video,
    // which the player asks for, still goes through.
    GameManager::Instance().SessionAd = true;
    Zorv_AdsManager::ShowInterstitial(3, "Game Play - Level : 1");
    Zorv_AdsManager::ShowBanner(3, "Game Play");
    EXPECT_FALSE(log.contains("Called"));
    Zorv_AdsManager::ShowRewardedVideo(5, "Rewarded Video");
    EXPECT_TRUE(
        log.contains("Show Ad Called ----------> Sequence ID : 5 | Scene : Rewarded Video"));
    // The flag lives in the shared GameManager and would keep ads quiet in later tests.
    GameManager::Instance().SessionAd = false;
}

// A player who refused the ads hears of it once a scene, not at every race start and finish.
TEST(AdsFacade, AMissingServiceIsWarnedAboutOncePerScene) {
    racetest::RunnerWorld w(false);
    w.data.write("scenes/empty.json", R"({ "objects": [] })");
    engine::Assets::setRoot(w.data.path());
    w.runtime.scenes.registerScene("Empty", "scenes/empty.json");
    engine::LogCapture log;
    for (int scene = 0; scene < 2; ++scene) {
        SCOPED_TRACE(scene);
        log.clear();
        Zorv_AdsManager::ShowInterstitial(3, "Game Play");
        EXPECT_TRUE(log.contains("Medrix Ads Instance Not Found !"));
        log.clear();
        // Once the first call has warned, the race start, another interstitial and a banner all
        // pass in silence: the warning is shared between the calls, not counted for each kind.
        Zorv_AdsManager::RaceStarted();
        Zorv_AdsManager::ShowInterstitial(3, "Game Play - Level : 1");
        Zorv_AdsManager::ShowBanner(3, "Game Play");
        EXPECT_FALSE(log.contains("Medrix Ads Instance Not Found !"));
        // Loading a scene is what allows the next warning, which the second pass expects from its
        // first call.
        ASSERT_TRUE(w.runtime.scenes.loadScene("Empty"));
        w.frames(1);
    }
    // The asset root is global; left on the temporary folder, it would point later tests at files
    // that are gone.
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
}

}  // namespace

namespace {

// Wins a level through CheckLevelStatus and lets the results routine run out.
void winLevel(racetest::RunnerWorld& w, Zorv_GameController& c, int levelIndex, int levels,
              int unlocked) {
    // The level index is set twice for a reason. CheckLevelStatus() is called before any frame and
    // reads currentLevel, while the start sequence runs in the first frame after it and takes the
    // level from selectedLevel, so both must agree.
    c.gameplay_Level_Props.assign(levels, game::Gameplay_Level_Props{});
    c.currentLevel = levelIndex;
    c.GameWinDelay = 0.1f;
    GameManager::Instance().selectedLevel = levelIndex;
    GameManager::Instance().isRestart = true;  // the controller's start keeps the level then
    GameManager::Instance().winRank = 1;
    SaveData::Instance().LevelsUnlocked = unlocked;
    c.CheckLevelStatus();
    // Thirty frames are half a second, well past the 0.1 second delay set above.
    w.frames(30);
}

TEST_F(ControllerTest, OnlyWinningTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int level, levels, unlocked;
        int unlockedAfter;
        bool lastLevel;
    };
    // Levels count from zero but LevelsUnlocked is a number of levels. Index 1 with 2 unlocked is
    // the newest level, so winning it gives 3; index 0 with 4 unlocked is a replay and changes
    // nothing; index 4 of 5 is the last, so the count stays at 5 and the game-complete panel opens
    // instead of the level-complete one.
    for (const Case c :
         {Case{1, 5, 2, 3, false}, Case{0, 5, 4, 4, false}, Case{4, 5, 5, 5, true}}) {
        racetest::RunnerWorld world{false};
        SaveData::Instance() = SaveData{};
        auto& controller =
            world.runtime.world.createObject("GameController").addComponent<Zorv_GameController>();
        controller.gameplay_UI.gameCompletePanel =
            &world.runtime.world.createObject("GameComplete");
        controller.gameplay_UI.levelCompletePanel =
            &world.runtime.world.createObject("LevelComplete");
        controller.gameplay_UI.gameCompletePanel->setActive(false);
        controller.gameplay_UI.levelCompletePanel->setActive(false);
        winLevel(world, controller, c.level, c.levels, c.unlocked);
        EXPECT_EQ(SaveData::Instance().LevelsUnlocked, c.unlockedAfter) << c.level;
        EXPECT_EQ(controller.gameplay_UI.gameCompletePanel->activeSelf(), c.lastLevel);
        EXPECT_EQ(controller.gameplay_UI.levelCompletePanel->activeSelf(), !c.lastLevel);
    }
}

TEST_F(ControllerTest, TheLoadTextGoesByWholePercentsAndReadsFullFromNinetyOn) {
    // Sixteen objects built one a frame: the load passes through every sixteenth, each exact.
    w.data.write("scenes/many.json", [] {
        std::string objects;
        for (int i = 0; i < 16; ++i)
            objects += std::string(i ? "," : "") + "{ \"name\": \"O" + std::to_string(i) + "\" }";
        return "{ \"objects\": [" + objects + "] }";
    }());
    engine::Assets::setRoot(w.data.path());
    w.runtime.scenes.registerScene("Many", "scenes/many.json");
    w.runtime.scenes.setObjectsPerFrame(1);
    controller->gameplay_UI.loadProgressText = &text("Progress");
    controller->gameplay_UI.loadingBarFill =
        &w.runtime.world.createObject("Bar").addComponent<engine::Image>();
    std::vector<std::string> shown;
    std::vector<float> filled;
    controller->startRoutine(controller->LoadScene("Many"));
    // The bound of 120 frames covers the one-second wait and sixteen objects at one a frame, and
    // ends the loop if the load never finishes.
    for (int f = 0; f < 120 && w.runtime.world.scene().name() != "Many"; ++f) {
        w.frames(1);
        // The label and the bar were made in the scene being left, so they are read only while it
        // is still the current one.
        if (w.runtime.world.scene().name() == "Many") break;
        const std::string& now = controller->gameplay_UI.loadProgressText->text;
        if (f < 55) {
            EXPECT_TRUE(now.empty()) << "frame " << f;  // the second before the load
        }
        const float fill = controller->gameplay_UI.loadingBarFill->fillAmount;
        // A pair is stored only when the text or the fill changed, so frames that show the same
        // progress count once. Both lists grow together, which keeps filled.back() valid whenever
        // shown is not empty.
        if (!now.empty() && (shown.empty() || shown.back() != now || filled.back() != fill)) {
            shown.push_back(now);
            filled.push_back(fill);
        }
    }
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    EXPECT_EQ(w.runtime.world.scene().name(), "Many");
    // floor(k / 16 * 100) for k built, and full from 0.9 (15 of 16) on.
    const std::vector<std::string> percents{"0%",  "6%",  "12%", "18%", "25%", "31%",
                                            "37%", "43%", "50%", "56%", "62%", "68%",
                                            "75%", "81%", "87%", "100%"};
    EXPECT_EQ(shown, percents);
    ASSERT_EQ(filled.size(), percents.size());
    for (size_t k = 0; k < filled.size(); ++k)
        EXPECT_FLOAT_EQ(filled[k], k < 15 ? static_cast<float>(k) / 16.0f : 1.0f) << shown[k];
}

}  // namespace

// Runs the typing routine on texts whose characters take one to four bytes and counts the frames
// until the whole text stands there. One step per character is the rule: "Übung é" is 7 characters
// in 9 bytes, so typing by bytes would need 9 steps and fail.
TEST_F(ControllerTest, TheInstructionIsTypedACharacterAtATimeNeverHalfALetter) {
    struct Case {
        const char* instruction;
        int characters;
    };
    // Plain, accented (two bytes), CJK (three), an emoji (four), and a stray byte at the start
    // that continues nothing: it still goes forward as a character of its own.
    for (const Case c : {Case{"Tap!", 4}, Case{"Übung é", 7}, Case{"跳べ", 2}, Case{"Go 🏃", 4},
                         Case{"\x80z", 2}}) {
        game::Gameplay_Level_Props level;
        level.levelInstruction = c.instruction;
        controller->gameplay_Level_Props = {level};
        engine::Text& typed = text("Instruction");
        controller->gameplay_UI.startInstruction = &typed;
        controller->startRoutine(controller->ShowStartInstruction());
        const std::string full = c.instruction;
        int steps = 1;  // the first character shows at once; typed by bytes, it takes more steps
        while (typed.text != full && steps <= c.characters) {
            // What is shown must be the beginning of the instruction at every step. Half a letter
            // would still pass this, since its first bytes are a beginning too; the count of steps
            // after the loop is what catches it.
            ASSERT_EQ(full.compare(0, typed.text.size(), typed.text), 0) << c.instruction;
            w.frames(1);
            ++steps;
        }
        EXPECT_EQ(typed.text, full);
        EXPECT_EQ(steps, c.characters) << c.instruction;
        // Ends whatever is left of this routine before the next case gives the same controller a
        // new text.
        controller->stopAllRoutines();
    }
}

namespace {

TEST_F(ControllerTest, TheDebugOverridePicksLevelRunnerSetAndSkinFromOne) {
    auto skin = [](int i) {
        return engine::Texture::fromPixels("skin" + std::to_string(i), 1, 1, {255, 255, 255, 255});
    };
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "no debug");
        // A new world for each pass, because the choice of level, runner and skin is made in the
        // start sequence, on the controller's first frame. All the fields have to be set before
        // it.
        racetest::RunnerWorld world{false};
        SaveData::Instance() = SaveData{};
        SaveData::Instance().LevelsUnlocked = 3;
        GameManager::Instance().isRestart = false;
        GameManager::Instance().selectedPlayer = 0;
        GameManager::Instance().selectedTexture = 0;
        auto& c =
            world.runtime.world.createObject("GameController").addComponent<Zorv_GameController>();
        c.gameplay_Level_Props.assign(3, game::Gameplay_Level_Props{});
        c.playerProps.assign(2, game::Gameplay_PlayerProps{});
        for (int i = 0; i < 5; ++i) {
            c.characterAvatars.push_back(skin(i));
            for (auto& set : c.playerProps) set.playerTextures.push_back(skin(i));
        }
        c.gameplay_UI.gameLevel =
            &world.runtime.world.createObject("Level").addComponent<engine::Text>();
        c.isDebug = debug;
        // These three count from one: level 2 becomes index 1 and skin 4 becomes index 3. Without
        // debug they are ignored, and the level is the highest unlocked, 3, which is index 2, with
        // the skin taken from GameManager.
        c.playLevel = 2;
        c.currentPlayer = 1;
        c.currentTexture = 4;
        world.frames(1);
        EXPECT_EQ(c.currentLevel, debug ? 1 : 2);
        EXPECT_EQ(c.gameplay_UI.gameLevel->text, debug ? "2" : "3");
        EXPECT_EQ(c.currentPlayer, 0);
        EXPECT_EQ(GameManager::Instance().selectedTexture, debug ? 3 : 0);
    }
    // The debug pass wrote its skin into the shared GameManager, so it is put back to its defaults
    // for the tests that follow.
    GameManager::Instance() = GameManager{};
}

TEST_F(ControllerTest, MusicOffWithSoundOnSilencesTheMusicAndTheWaterOnly) {
    SaveData::Instance().isMusic = false;
    SaveData::Instance().isSound = true;
    auto& s = controller->soundProps;
    // Holds the addresses of the controller's own fields, so one loop can fill them all and
    // another can check them by index. The order matters: the check below picks the music and the
    // water by their places, 0 and 2.
    engine::AudioSource** all[] = {
        &s.bgMusic, &s.startSFX,    &s.waterSFX,     &s.defaultBtnSFX,   &s.winSFX,
        &s.loseSFX, &s.winVoiceSFX, &s.loseVoiceSFX, &s.gameCompleteSFX, &s.countDownSFX};
    for (engine::AudioSource** source : all)
        *source = &w.runtime.world.createObject("Sound").addComponent<engine::AudioSource>();
    w.frames(1);  // the start sequence applies the settings
    for (size_t i = 0; i < std::size(all); ++i) {
        const bool music = i == 0 || i == 2;  // bgMusic, waterSFX
        EXPECT_EQ((*all[i])->enabled(), !music) << i;
    }
}

}  // namespace
