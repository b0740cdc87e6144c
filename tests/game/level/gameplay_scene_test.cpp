// The gameplay scene as it ships: set-up of a level, skins, route and bars.
#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/world_theme.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/level/level_difficulty.hpp"
#include "game/level/level_track.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

// Sets up the shipped MyGamePlay scene for a chosen number of unlocked levels and reads the result
// back by object path: the level left standing, its track and theme, and the runners' skins, names
// and faces. Each test makes its own runtime, so that a random seed, a log capture or a profile
// name can be in place before set-up. start() then writes the save, loads the scene and runs three
// frames; pausing, the grade word and load errors are checked on top of that.
class GameplayScene : public ::testing::Test {
protected:
    // Loads the scene with a save in which `unlocked` levels are open, and runs a few frames.
    game::Zorv_GameController& start(app::Runtime& runtime, int unlocked) {
        // The controller picks its level from the save, so this must be stored before the scene
        // loads; 3 unlocked levels give currentLevel 2, since that index counts from zero.
        SaveData::Instance().LevelsUnlocked = unlocked;
        Zorv_SaveLoad::SaveProgress();
        runtime.scenes.loadRegistry();
        EXPECT_TRUE(runtime.scenes.loadScene("MyGamePlay"));
        for (int i = 0; i < 3; ++i) runtime.world.frame(1.0f / 60);
        return *runtime.world.findObjectOfType<game::Zorv_GameController>();
    }
    TempFolder data;
    FreshGame fresh{data};
};

// Reads the skin off the torso's material, as the path of its main texture. No texture gives an
// empty string, which fails both the exact and the prefix check below.
std::string skinOf(engine::World& world, const std::string& runner) {
    auto* mesh =
        world.find(runner + "/Body/Hips/Torso/TorsoMesh")->getComponent<engine::MeshRenderer>();
    auto texture = mesh->material()->texture("_MainTex");
    return texture ? texture->path() : "";
}

TEST_F(GameplayScene, AFreshStartPlaysTheHighestUnlockedLevelDressedAndMeasured) {
    // Seeded before the runtime exists, so random draws during set-up come out the same on each
    // run.
    engine::Random::seed(3);
    app::Runtime runtime(true);
    auto& controller = start(runtime, 3);
    EXPECT_EQ(controller.currentLevel, 2);
    EXPECT_EQ(runtime.world.find("Canvas/HUD/LevelText")->getComponent<engine::Text>()->text, "3");
    EXPECT_NE(runtime.world.find("Levels/Level03"), nullptr);
    EXPECT_TRUE(runtime.world.find("Levels/Level03")->activeSelf());
    EXPECT_EQ(runtime.world.find("Levels/Level01"), nullptr);  // the others are gone
    EXPECT_GT(controller.disPos.size(), 1u);
    // The bar's maximum is the route's length, so the fill is full exactly when its value reaches
    // totalDistance.
    EXPECT_FLOAT_EQ(controller.sliderProps.playerSlider->maxValue(), controller.totalDistance);
    EXPECT_EQ(skinOf(runtime.world, "Player"), "textures/skins/skin0.png");
    // rfind from position 0 tests for a prefix: a rival may wear any numbered skin, while the
    // player's is fixed to skin0.
    for (const char* ai : {"LeftAI", "RightAI"})
        EXPECT_EQ(skinOf(runtime.world, ai).rfind("textures/skins/skin", 0), 0u);
}

}  // namespace

namespace {

// The scene holds thirty levels but builds the track of the one raced only, on its coast and
// in its theme; a level whose track cannot be built says so.
TEST_F(GameplayScene, OnlyTheRacedLevelsTrackIsBuiltAndItsWorldIsPutOn) {
    // Captures from before the load, so that warnings given during set-up count in the check
    // further down.
    engine::LogCapture log;
    app::Runtime runtime(true);
    start(runtime, 25);
    // One child is left of the thirty levels. ASSERT is used here because the lines below follow
    // pointers into this level.
    ASSERT_EQ(runtime.world.find("Levels")->children().size(), 1u);
    engine::GameObject* level = runtime.world.find("Levels/Level25");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getComponent<game::LevelDifficulty>()->coast, "reef");
    engine::GameObject* track = level->find("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_NE(track->find("00_start/SavePoint"), nullptr);
    EXPECT_NE(runtime.world.findWithTag("Finish"), nullptr);
    const auto* theme = track->getComponent<engine::WorldTheme>();
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(theme->sea, nullptr);
    // Comparing the camera with the track's theme shows that the theme was applied, not merely
    // loaded with the track.
    EXPECT_EQ(engine::Camera::main(runtime.world)->backgroundTop, theme->skyTop);  // the sunset
    // Has to stand before the broken track below, which writes its failure to the same log.
    EXPECT_FALSE(log.contains("warning"));

    auto& missing = runtime.world.createObject("Broken").addComponent<game::LevelTrack>();
    missing.prefab = "prefabs/levels/NoSuchLevel.json";
    // A prefab that cannot be loaded makes build() return null and log a line with both the
    // object's name and the file, so the level at fault can be found.
    EXPECT_EQ(missing.build(), nullptr);
    EXPECT_TRUE(log.contains("level Broken: "));
    EXPECT_TRUE(log.contains("NoSuchLevel.json"));
    // Building again hands back the track that already stands, so callers may ask for it
    // repeatedly without getting a second one.
    EXPECT_EQ(level->getComponent<game::LevelTrack>()->build(), track);  // built once
}

TEST_F(GameplayScene, ALevelBeyondTheListFromATamperedSaveIsClampedWithAWarning) {
    engine::LogCapture log;
    app::Runtime runtime(true);
    // 99 goes into the save unchanged and is cut to 30 when it is read back, which gives the last
    // index, 29.
    auto& controller = start(runtime, 99);
    EXPECT_EQ(controller.currentLevel, 29);
    EXPECT_TRUE(log.contains("\"LevelsUnlocked\" 99 is outside 1 to 30; loaded as 30"));
}

TEST_F(GameplayScene, LosingTheWindowMidRacePausesTheGame) {
    app::Runtime runtime(true);
    auto& controller = start(runtime, 2);
    // Marks the race as running without a first tap. Level 2 is used because the first level's
    // instruction would already hold the time at 0 and hide the effect of the pause.
    GameManager::Instance().playTime = true;
    runtime.input.loseFocus();
    // No frame runs after loseFocus(), so the pause must take effect within that call.
    EXPECT_TRUE(controller.isPaused);
    EXPECT_EQ(runtime.world.time().timeScale, 0.0f);
    EXPECT_TRUE(runtime.world.find("Canvas/PausePanel")->activeSelf());
}

TEST_F(GameplayScene, AControllerWithoutTheResultsPanelsIsASceneLoadErrorNamingTheField) {
    app::Runtime runtime(true);
    // The controller is written with none of its fields, so loading must fail on a required one
    // rather than yield a scene that breaks later in play.
    data.write(
        "scenes/broken_gameplay.json",
        R"({ "objects": [ { "name": "GameController", "components": [ { "type": "Zorv_GameController" } ] } ] })");
    auto scene = engine::loadSceneFile((data / "scenes/broken_gameplay.json").string(), "Broken");
    ASSERT_FALSE(scene);
    // The message has to lead to the spot in the file: first the object, then the component with
    // the full path of the field.
    EXPECT_NE(scene.error().find("object 'GameController'"), std::string::npos) << scene.error();
    EXPECT_NE(scene.error().find("Zorv_GameController.soundProps.winVoiceSFX"), std::string::npos)
        << scene.error();
}

TEST_F(GameplayScene, EachBarShowsItsOwnRunnersFaceAsInTheResults) {
    for (int seed : {1, 2, 3, 4}) {
        // Several seeds, each with a fresh runtime, so that a match by luck in one draw does not
        // pass for a rule.
        engine::Random::seed(seed);
        app::Runtime runtime(true);
        start(runtime, 1);
        auto picture = [&](const std::string& path) {
            auto* image = runtime.world.find("Canvas/" + path)->getComponent<engine::Image>();
            return image->sprite ? image->sprite->path() : std::string();
        };
        EXPECT_EQ(picture("HUD/PlayerAvatar"), picture("StatsPanel/FirstAvatar"));
        // The slots are crossed: the left rival belongs to the third avatar and the right one to
        // the second. The results panel carries its pictures right after set-up, with no race run.
        EXPECT_EQ(picture("HUD/LeftAIAvatar"), picture("StatsPanel/ThirdAvatar"));
        EXPECT_EQ(picture("HUD/RightAIAvatar"), picture("StatsPanel/SecondAvatar"));
    }
}

TEST_F(GameplayScene, TheGradeWordPopsInAndIsGoneWithinASecond) {
    app::Runtime runtime(true);
    auto& controller = start(runtime, 1);
    auto* grade = runtime.world.find("Canvas/HUD/GradePopup/Grade")->getComponent<engine::Text>();
    EXPECT_EQ(grade->fade(), 0.0f);  // nothing shows before the first action
    controller.StartPlaying();       // the first level's instruction holds the game still
    controller.PlayerAction("PERFECT!", {0.1f, 1.0f, 0.1f, 1.0f});
    // 18 frames are 0.3 seconds; by then the word must be almost fully opaque and close to full
    // size.
    for (int i = 0; i < 18; ++i) runtime.world.frame(1.0f / 60);
    EXPECT_EQ(grade->text, "PERFECT!");
    EXPECT_GT(grade->fade(), 0.9f);
    EXPECT_GT(grade->transform().localScale().x, 0.9f);
    // 45 more frames make 63 since the action, or 1.05 seconds, and the fade must be back at
    // exactly 0.
    for (int i = 0; i < 45; ++i) runtime.world.frame(1.0f / 60);
    EXPECT_EQ(grade->fade(), 0.0f);  // gone before a results panel can come up
}

TEST_F(GameplayScene, ThePlayersNameIsAWorldCanvasOverTheRunner) {
    // Set before start(), which saves the progress and loads the scene, so the label is filled
    // with this name during set-up.
    SaveData::Instance().ProfileName = "ANNA";
    app::Runtime runtime(true);
    start(runtime, 1);
    engine::GameObject* label = runtime.world.find("Player/NameCanvas");
    auto* canvas = label->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A world-space canvas is drawn where its object appears on screen, so as a child of the
    // player the label moves along with the runner.
    EXPECT_TRUE(canvas->worldSpace);
    EXPECT_EQ(runtime.world.find("Player/NameCanvas/Name")->getComponent<engine::Text>()->text,
              "ANNA");
}

}  // namespace

namespace {

// Each rival races under a name of its own, over its head and on its results row.
TEST_F(GameplayScene, TheRivalsAreNamedOnTheTrackAndOnTheResults) {
    // Repeated over seeds because a draw that can give both rivals one name might still differ on
    // a single seed.
    for (int seed : {1, 2, 3}) {
        engine::Random::seed(seed);
        app::Runtime runtime(true);
        start(runtime, 2);
        auto text = [&](const std::string& path) {
            return runtime.world.find(path)->getComponent<engine::Text>()->text;
        };
        const std::string left = text("LeftAI/NameCanvas/Name"),
                          right = text("RightAI/NameCanvas/Name");
        EXPECT_FALSE(left.empty());
        EXPECT_NE(left, right);
        // The results rows are already filled after set-up, so they can be compared with the track
        // labels without finishing a race.
        EXPECT_EQ(text("Canvas/StatsPanel/LeftName"), left);
        EXPECT_EQ(text("Canvas/StatsPanel/RightName"), right);
    }
}

}  // namespace
