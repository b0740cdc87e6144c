// The hints of the gameplay scene as a player meets them on the second level (a hurdle first):
// shown over the zone with a slow-down, gone with the tap, kept once answered, back after two
// deaths at one obstacle; and a tap before the zones that says it was early.
#include "game/level/obstacle_hints.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "app/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "engine/ui/text.hpp"
#include "game/race/player_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

class Hints : public ::testing::Test {
protected:
    void SetUp() override { engine::Preferences::instance().setFolder({}); }

    // A new process on the same data folder: the preferences are read again from their file.
    void launch() {
        runtime.reset();
        GameManager::Instance() = GameManager{};
        engine::Preferences::instance().reload();
        SaveData::Instance().LevelsUnlocked = 2;
        Zorv_SaveLoad::SaveProgress();
        runtime = std::make_unique<app::Runtime>(true);
        runtime->scenes.loadRegistry();
        ASSERT_TRUE(runtime->scenes.loadScene("MyGamePlay"));
        frames(3);
        hints = runtime->world.find("GameController")->getComponent<game::ObstacleHints>();
        player = runtime->world.find("Player")->getComponent<game::PlayerManager>();
        tap();  // the race starts
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->world.frame(1.0f / 60);
    }
    void tap() {
        runtime->input.press(openTrack);
        frames(1);
        runtime->input.release();
        frames(1);
    }
    template <class Until>
    bool runUntil(float seconds, Until until) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (until()) return true;
            frames(1);
        }
        return false;
    }
    float timeScale() { return runtime->world.time().timeScale; }

    TempFolder data;
    FreshGame fresh{data};
    std::unique_ptr<app::Runtime> runtime;
    game::ObstacleHints* hints = nullptr;
    game::PlayerManager* player = nullptr;
    const glm::vec2 openTrack{270.0f, 820.0f};  // no control there
};

TEST_F(Hints, AHintShowsOverItsZoneSlowsTheGameGoesWithTheTapAndIsRememberedAcrossARestart) {
    launch();
    ASSERT_TRUE(runUntil(8.0f, [&] { return hints->shownKind() == "hurdle"; }));
    EXPECT_TRUE(hints->banner->activeInHierarchy());
    EXPECT_NE(hints->bannerText->text.find("hurdle"), std::string::npos);
    ASSERT_TRUE(hints->pointer->activeInHierarchy());
    // Over the runner's own lane, high above the ground: the zone stays in sight.
    const glm::vec3 hand = hints->pointer->transform().position();
    EXPECT_NEAR(hand.x, player->transform().position().x, 0.5f);
    EXPECT_GT(hand.y, 1.5f);
    EXPECT_EQ(timeScale(), 1.0f);  // not before the zones

    ASSERT_TRUE(runUntil(4.0f, [&] { return hints->slowing(); }));
    EXPECT_FLOAT_EQ(timeScale(), hints->slowScale);
    EXPECT_EQ(player->playerZone, game::BaseBehaviour::PlayerZone::GoodZone);
    tap();
    EXPECT_EQ(hints->shownKind(), "");
    EXPECT_FALSE(hints->banner->activeInHierarchy());
    EXPECT_FALSE(hints->pointer->activeInHierarchy());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(game::ObstacleHints::learned("hurdle"));
    EXPECT_FALSE(game::ObstacleHints::learned("slide"));

    launch();  // the player comes back another day
    EXPECT_TRUE(game::ObstacleHints::learned("hurdle"));
    EXPECT_FALSE(runUntil(5.0f, [&] { return !hints->shownKind().empty(); }));
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Hints, TwoDeathsAtOneObstacleBringItsHintBackWithTheSlowDown) {
    engine::Preferences::instance().setInt(game::ObstacleHints::preferenceKey("hurdle"), 1);
    engine::Preferences::instance().save();
    launch();
    for (int death = 0; death < 2; ++death) {  // no tap: into the hurdle
        ASSERT_TRUE(runUntil(10.0f, [&] { return player->isDead; })) << death;
        EXPECT_EQ(hints->shownKind(), "") << death;
        ASSERT_TRUE(runUntil(4.0f, [&] { return !player->isDead; })) << death;
    }
    ASSERT_TRUE(runUntil(6.0f, [&] { return hints->shownKind() == "hurdle"; }));
    ASSERT_TRUE(runUntil(4.0f, [&] { return hints->slowing(); }));
    EXPECT_FLOAT_EQ(timeScale(), hints->slowScale);
}

TEST_F(Hints, ATapBeforeTheZonesSaysTooEarly) {
    engine::Preferences::instance().setInt(game::ObstacleHints::preferenceKey("hurdle"), 1);
    engine::Preferences::instance().save();
    launch();
    auto* grade = runtime->world.find("Canvas/HUD/GradePopup/Grade")->getComponent<engine::Text>();
    frames(70);                           // running on, the hurdle a few metres ahead
    EXPECT_EQ(hints->tooEarlyTaps(), 0);  // the tap that started the race is not one
    tap();
    EXPECT_EQ(hints->tooEarlyTaps(), 1);
    EXPECT_EQ(grade->text, "TOO EARLY");
}

}  // namespace
