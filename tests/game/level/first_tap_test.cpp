// The race's first tap, on the scene as it ships: a press while the game stands still belongs to
// the panel over it (the instruction, the pause panel), never to the race.
#include <gtest/gtest.h>

#include <functional>

#include "app/runtime.hpp"
#include "engine/core/world.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

// Runs the shipped MyGamePlay scene in a whole runtime, with taps scripted in window pixels, and
// reads the outcome from the controller, the GameManager singleton and the world's time scale.
// start() writes the save and loads the scene, so it comes before any lookup by path. Input is
// played out frame by frame, and the case steps are plain functions that drive the game through
// the fixture's helpers.
class FirstTap : public ::testing::Test {
public:  // the cases' steps take the fixture
    game::Zorv_GameController& start(int unlocked) {
        // The save decides which level the scene sets up, so it is written before the load.
        SaveData::Instance().LevelsUnlocked = unlocked;
        Zorv_SaveLoad::SaveProgress();
        runtime.scenes.loadRegistry();
        EXPECT_TRUE(runtime.scenes.loadScene("MyGamePlay"));
        frames(3);
        return *runtime.world.findObjectOfType<game::Zorv_GameController>();
    }
    // Empties the world while the runtime, its save and its folder still exist.
    void TearDown() override { runtime.world.clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.world.frame(1.0f / 60);
    }
    // Press and release get a frame each, so the game sees the finger down before it lifts.
    void tap(glm::vec2 at) {
        runtime.input.press(at);
        frames(1);
        runtime.input.release();
        frames(1);
    }
    // Without a place on screen this gives (-1, -1), outside the window, so a tap there meets no
    // widget.
    glm::vec2 centerOf(const std::string& path) {
        return runtime.ui.screenCenterOf(*runtime.world.find(path)).value_or(glm::vec2(-1.0f));
    }
    bool active(const std::string& path) { return runtime.world.find(path)->activeInHierarchy(); }

    // FreshGame takes the folder, so it follows it; the runtime comes last and is destroyed first.
    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime{true};
    const glm::vec2 openTrack{270.0f, 820.0f};  // no control there, nor on the pause panel
};

TEST_F(FirstTap, APressWhileTheGameStandsStillIsNotTheRacesFirstTap) {
    struct Case {
        const char* name;
        int unlocked;  // 1: the first level, whose instruction holds the game still
        // Must leave the game unfrozen, by Resume or StartPlaying, because the shared checks
        // expect a time scale of 1.
        std::function<void(FirstTap&, game::Zorv_GameController&)> frozenPress;
    };
    const Case cases[] = {
        {"a tap on the pause panel before the race", 2,
         [](FirstTap& t, game::Zorv_GameController&) {
             t.tap(t.centerOf("Canvas/HUD/PauseButton"));
             // A failed ASSERT leaves only this lambda; the shared checks below still run.
             ASSERT_TRUE(t.active("Canvas/PausePanel"));
             t.tap(t.openTrack);
             t.tap(t.centerOf("Canvas/PausePanel/ResumeButton"));
         }},
        {"a tap on the instruction while it types", 1,
         [](FirstTap& t, game::Zorv_GameController& c) {
             t.tap(t.centerOf("Canvas/InstructionPanel/Instruction"));
             c.StartPlaying();
         }},
        {"a focus loss after a tap on the instruction", 1,
         [](FirstTap& t, game::Zorv_GameController& c) {
             t.tap(t.centerOf("Canvas/InstructionPanel/Instruction"));
             t.runtime.input.loseFocus();
             t.frames(1);
             EXPECT_FALSE(t.active("Canvas/PausePanel")) << "the pause opened under the panel";
             c.StartPlaying();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& controller = start(c.unlocked);
        c.frozenPress(*this, controller);
        // A press remembered from the frozen time would start the race within these frames.
        frames(5);
        EXPECT_FALSE(controller.startNow);
        EXPECT_FALSE(GameManager::Instance().playTime) << "the runners run without a tap";
        EXPECT_EQ(runtime.world.time().timeScale, 1.0f);
        // 120 frames are two seconds, enough for a running clock to leave 0.
        frames(120);
        EXPECT_EQ(controller.totalSeconds, 0) << "the clock counts behind a still game";
        tap(openTrack);  // the real first tap
        EXPECT_TRUE(controller.startNow);
        EXPECT_TRUE(GameManager::Instance().playTime);
        // All cases share one runtime, so each start() needs an empty world.
        runtime.world.clear();
    }
}

// Instruction and pause both hold the time at 0; closing the first must not lift the second.
TEST_F(FirstTap, GoOnThePausedInstructionLeavesTheGameStillUntilResume) {
    auto& controller = start(1);
    controller.PauseGame();
    controller.StartPlaying();
    EXPECT_FALSE(active("Canvas/InstructionPanel"));
    EXPECT_EQ(runtime.world.time().timeScale, 0.0f);
    EXPECT_TRUE(active("Canvas/PausePanel"));
    controller.ResumeGame();
    EXPECT_EQ(runtime.world.time().timeScale, 1.0f);
}

}  // namespace
