#include "game/state/game_manager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The first access must happen in a process of its own: any earlier test may have used the
// record already. The threadsafe style re-runs this test alone in a fresh child process.
TEST(GameManagerTest, FirstAccessGivesTheStartingValues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const GameManager& g = GameManager::Instance();
            const bool fresh = !g.Initialized && g.GameStatus.empty() &&
                               g.objectivesAchieved == 0 && g.SessionStatus == 0 && !g.SessionAd &&
                               g.selectedPlayer == 0 && g.selectedLevel == 0 && g.totalKills == 0 &&
                               g.selectedTexture == 0 && !g.showStats && !g.playTime &&
                               g.winRank == 0 && g.sliderMargin == 0.0f && !g.isRestart;
            std::exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GameManagerTest, ValuesWrittenInOneSceneAreReadInTheNext) {
    GameManager::Instance().selectedTexture = 3;
    EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
    EXPECT_EQ(GameManager::Instance().selectedTexture, 3);
    GameManager::Instance() = GameManager{};
}

}  // namespace
