// Shortcuts of the step and the frame that a race must not tell: the ground probe reusing its
// last answer while the world holds still, and steps passing over only what can move.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "engine/core/random.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

// Every runner's position after every frame of a level raced by the perfect bot (a frame holds
// at most one step at 60 Hz, so these are the positions at every step). With `castEveryFrame`
// each runner forgets its probe before every frame and so casts the ray every frame; with
// `everyObject` the physics steps pass over every object as Bullet does by itself.
std::vector<glm::vec3> racePositions(int level, bool castEveryFrame, bool everyObject = false) {
    TempFolder data;
    FreshGame fresh{data};
    Zorv_SaveLoad::LoadOnce();
    SaveData::Instance().LevelsUnlocked = level;
    engine::Random::seed(9);
    app::Runtime runtime(true);
    runtime.physics.visitEveryObject(everyObject);
    runtime.scenes.loadRegistry();
    EXPECT_TRUE(runtime.scenes.loadScene("MyGamePlay"));
    app::Autoplay autoplay(runtime.world, runtime.scenes);
    autoplay.set(std::string("perfect"));
    runtime.world.frame(1.0f / 60);
    runtime.world.frame(1.0f / 60);
    EXPECT_EQ(GameManager::Instance().selectedLevel, level - 1);
    std::vector<glm::vec3> positions;
    for (int f = 0; f < 60 * 180 && !GameManager::Instance().showStats; ++f) {
        const auto runners = runtime.world.findObjectsOfType<game::BaseBehaviour>();
        if (castEveryFrame)
            for (auto* runner : runners) runner->groundProbe = {};
        runtime.world.frame(1.0f / 60);
        for (auto* runner : runners) positions.push_back(runner->transform().position());
    }
    EXPECT_TRUE(GameManager::Instance().showStats) << "level " << level << " did not finish";
    return positions;
}

void expectSameRace(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b, int level) {
    ASSERT_EQ(a.size(), b.size()) << "level " << level;
    ASSERT_GT(a.size(), 1000u) << "level " << level;
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "level " << level << ", sample " << i;
}

TEST(SameRace, WhetherTheGroundRayIsCastEveryFrameOrOncePerStep) {
    for (int level : {1, 15, SaveData::kLevelCount})
        expectSameRace(racePositions(level, false), racePositions(level, true), level);
}

TEST(SameRace, WhetherStepsPassOverEveryObjectOrOnlyWhatCanMove) {
    for (int level : {1, 15, SaveData::kLevelCount})
        expectSameRace(racePositions(level, false), racePositions(level, false, true), level);
}

}  // namespace
