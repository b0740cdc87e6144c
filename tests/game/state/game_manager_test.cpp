#include "game/state/game_manager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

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

// What the menus hand on survives the scene switch: the race that loads next plays the retried
// level in the chosen skin.
TEST(GameManagerTest, ValuesWrittenInOneSceneAreReadInTheNext) {
    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime(true);
    SaveData::Instance().LevelsUnlocked = 3;
    Zorv_SaveLoad::SaveProgress();
    runtime.scenes.loadRegistry();
    ASSERT_TRUE(runtime.scenes.loadScene("MyLevelSelection"));
    runtime.world.frame(1.0f / 60);
    GameManager& handed = GameManager::Instance();
    handed.selectedTexture = 2;
    handed.selectedLevel = 1;
    handed.isRestart = true;
    ASSERT_TRUE(runtime.scenes.loadScene("MyGamePlay"));
    for (int i = 0; i < 3; ++i) runtime.world.frame(1.0f / 60);
    auto* controller = runtime.world.findObjectOfType<game::Zorv_GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->currentLevel, 1);
    EXPECT_NE(runtime.world.find("Levels/Level02"), nullptr);
    auto* mesh = runtime.world.find("Player/Body/Hips/Torso/TorsoMesh")
                     ->getComponent<engine::MeshRenderer>();
    auto skin = mesh->material()->texture("_MainTex");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->path(), "textures/skins/skin2.png");
    runtime.world.clear();
    GameManager::Instance() = GameManager{};
}

}  // namespace
