// validate-levels' save point check on the shipped race levels, and on one with a save point
// taken away.
#include "app/save_point_check.hpp"

#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/scene_file.hpp"
#include "game/level/level_track.hpp"
#include "game/level/zorv_game_controller.hpp"

namespace {

TEST(SavePointCheckTest, AnObstacleWithoutASavePointSinceTheLastIsNamedByLevelAndSection) {
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    app::Runtime runtime(true);
    runtime.scenes.loadRegistry();
    auto scene = engine::loadSceneFile(runtime.scenes.pathOf("MyGamePlay"), "MyGamePlay");
    ASSERT_TRUE(scene) << scene.error();
    game::Zorv_GameController* race = nullptr;
    for (auto& root : (*scene)->roots())
        if (!race) race = root->getComponentInChildren<game::Zorv_GameController>(true);
    ASSERT_NE(race, nullptr);
    ASSERT_GE(race->gameplay_Level_Props.size(), 2u);
    for (auto& record : race->gameplay_Level_Props)  // each level builds its track when chosen
        if (auto* track = record.gameLevel->getComponent<game::LevelTrack>()) track->build();
    for (size_t i = 0; i < race->gameplay_Level_Props.size(); ++i)
        EXPECT_EQ(app::savePointProblems(*race->gameplay_Level_Props[i].gameLevel, int(i) + 1),
                  std::vector<std::string>{})
            << "level " << i + 1;

    // Level 2 runs start, hurdle, turn, slide: without its own save point the slide's bar would
    // send a fallen runner back before the hurdle.
    engine::GameObject& level = *race->gameplay_Level_Props[1].gameLevel;
    engine::GameObject* save = level.find("Track/03_slide/SavePoint");
    ASSERT_NE(save, nullptr);
    save->setTag("Untagged");
    const auto problems = app::savePointProblems(level, 2);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("level 2 (Level02), section 4 (03_slide): deadly obstacle 'Bar'"),
              std::string::npos)
        << problems[0];
}

}  // namespace
