// A tap on the pause button inside an obstacle section, fed to the input as a finger or a
// script does: the press is the button's, and the runner keeps its armed move.
#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/core/world.hpp"
#include "game/race/player_manager.hpp"
#include "game/race/race_bot.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

using Action = game::BaseBehaviour::PlayerActions;

class PauseTap : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::Instance().LevelsUnlocked = 2;  // past the first level's instruction
        Zorv_SaveLoad::SaveProgress();
        runtime.scenes.loadRegistry();
        ASSERT_TRUE(runtime.scenes.loadScene("MyGamePlay"));
        frames(3);
        player = runtime.world.find("Player")->getComponent<game::PlayerManager>();
    }
    void TearDown() override { runtime.world.clear(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.world.frame(1.0f / 60);
    }
    void tap(glm::vec2 at) {
        runtime.input.press(at);
        frames(1);
        runtime.input.release();
        frames(1);
    }
    glm::vec2 centerOf(const std::string& path) {
        return runtime.ui.screenCenterOf(*runtime.world.find(path)).value_or(glm::vec2(-1.0f));
    }
    bool active(const std::string& path) { return runtime.world.find(path)->activeInHierarchy(); }
    // Runs until the runner stands armed in a section, at most `seconds` of play.
    bool runUntilArmed(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (player->playerAction != Action::None && !player->inAction) return true;
            frames(1);
        }
        return false;
    }

    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime{true};
    game::PlayerManager* player = nullptr;
    const glm::vec2 openTrack{270.0f, 820.0f};  // no control there, nor on the pause panel
};

TEST_F(PauseTap, APauseTapInsideASectionPausesAndLeavesTheArmedMoveToBeMadeLater) {
    tap(openTrack);  // the race starts
    ASSERT_TRUE(GameManager::Instance().playTime);
    ASSERT_TRUE(runUntilArmed(20.0f)) << "the runner never reached a section";
    const Action armed = player->playerAction;

    tap(centerOf("Canvas/HUD/PauseButton"));
    EXPECT_TRUE(active("Canvas/PausePanel"));
    EXPECT_EQ(runtime.world.time().timeScale, 0.0f);
    EXPECT_EQ(player->playerAction, armed);
    EXPECT_FALSE(player->inAction) << "the pause tap was taken as the runner's";

    // An interstitial may open over the pause panel; the player closes it first.
    if (engine::GameObject* close = runtime.world.find("AdService/AdCanvas/FullScreen/CloseButton");
        close && close->activeInHierarchy())
        tap(centerOf(close->path()));
    // A tap beside the panel's buttons is nobody's while the race is paused.
    tap(openTrack);
    EXPECT_EQ(player->playerAction, armed);
    EXPECT_FALSE(player->inAction) << "a tap on the pause panel was taken as the runner's";
    tap(centerOf("Canvas/PausePanel/ResumeButton"));
    EXPECT_FALSE(active("Canvas/PausePanel"));
    EXPECT_EQ(player->playerAction, armed);
    EXPECT_FALSE(player->inAction);

    // The move is still there to be made: the bot makes it and the runner goes on unharmed.
    player->gameObject().addComponent<game::RaceBot>().mode = game::RaceBot::Mode::Perfect;
    for (int f = 0; f < 4 * 60; ++f) {
        frames(1);
        ASSERT_FALSE(player->isDead) << "frame " << f;
    }
    EXPECT_EQ(player->actionString, "PERFECT!");
}

TEST_F(PauseTap, ATapOnTheOpenTrackInsideASectionIsTheRunnersMove) {
    tap(openTrack);
    ASSERT_TRUE(runUntilArmed(20.0f));
    runtime.input.press(openTrack);
    frames(1);
    EXPECT_TRUE(player->inAction || player->playerAction == Action::None);
    runtime.input.release();
    frames(1);
    EXPECT_FALSE(active("Canvas/PausePanel"));
}

}  // namespace
