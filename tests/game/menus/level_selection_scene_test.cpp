// The level selection scene as it ships: its grid matches the race, its controls reach the
// controller, and a bad price is a load error.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/menus/level_pages.hpp"
#include "game/menus/zorv_level_selection.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/bg_sound_controller.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

// Runs the level selection scene in a headless runtime and checks it as a player meets it, through
// buttons found by path, wheel and finger input, and the controller's public fields. SetUp reads
// the scene registry, a test then prepares the save data and the game manager, and start() loads
// the scene and runs three frames before anything is checked. That order matters because the
// controller reads the save while it starts. Both singletons outlast the world, so the tests that
// loop over cases reset the save at the top of each round.
class LevelSelectionScene : public ::testing::Test {
protected:
    // loadScene and pathOf look scenes up by name, so the registry has to be read before a test
    // uses either.
    void SetUp() override { runtime.scenes.loadRegistry(); }
    void TearDown() override { runtime.world.clear(); }
    // The result points into the scene just loaded, so a test that loads again takes the new
    // reference. A failed load is only recorded here and does not stop the test.
    game::Zorv_LevelSelection& start(const std::string& scene = "MyLevelSelection") {
        EXPECT_TRUE(runtime.scenes.loadScene(scene));
        frames(3);
        return *runtime.world.findObjectOfType<game::Zorv_LevelSelection>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.world.frame(1.0f / 60);
    }
    // The path must exist and carry a Button, as neither lookup is checked. Tests also ask for
    // objects that are hidden at that moment, so the lookup has to find inactive ones.
    engine::Button& button(const std::string& path) {
        return *runtime.world.find(path)->getComponent<engine::Button>();
    }
    bool active(const std::string& path) { return runtime.world.find(path)->activeInHierarchy(); }

    // Declaration order counts: the folder comes before the game state set up on it, and both
    // before the runtime. Destruction runs the other way, so the runtime is gone before its folder
    // is.
    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime{true};
};

TEST_F(LevelSelectionScene, TheGridHasOneButtonPerRaceLevelAndTheEventsBeginWithAFreeOne) {
    // Reads the race scene from its file without making it the running scene, just to count its
    // levels.
    auto gameplay = engine::loadSceneFile(runtime.scenes.pathOf("MyGamePlay"), "MyGamePlay");
    ASSERT_TRUE(gameplay) << gameplay.error();
    size_t raceLevels = 0;
    // If no root holds a race controller the count stays 0, and the comparison with the grid fails
    // unless the grid is empty too.
    for (auto& root : (*gameplay)->roots())
        if (auto* race = root->getComponentInChildren<game::Zorv_GameController>(true))
            raceLevels = race->gameplay_Level_Props.size();

    auto& selection = start();
    EXPECT_EQ(selection.normalLevelProps.size(), raceLevels);
    for (auto& level : selection.normalLevelProps) ASSERT_NE(level.gamelLevel, nullptr);
    EXPECT_TRUE(selection.normalLevelProps[0].gamelLevel->interactable);
    EXPECT_FALSE(selection.normalLevelProps[1].gamelLevel->interactable);
    ASSERT_GE(selection.specialLevelProps.size(), 3u);
    // A fresh save becomes 1 here because the first event is configured free and opens on the
    // first visit.
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 1);
    EXPECT_EQ(selection.PreviousScene, Scenes::MyPlayerSelection)
        << "back to the runners it came from";
    EXPECT_EQ(selection.NextScene, Scenes::MyGamePlay);
    EXPECT_EQ(selection.SequenceID, 2);
}

TEST_F(LevelSelectionScene, TheTabsSwitchGridsAndThePriceTagOpensTheUnlockPanel) {
    // The balance is set in memory only, with Initialized already true. The music test goes the
    // other way: it saves its values and starts from a reset game manager.
    SaveData::Instance().Coins = 5000;
    GameManager::Instance().Initialized = true;
    auto& selection = start();
    EXPECT_TRUE(active("Canvas/NormalLevelPanel"));
    EXPECT_FALSE(active("Canvas/LevelsTab"));
    // The tab of the grid on screen is hidden and the other one shown, so a click swaps both the
    // panels and the tabs.
    button("Canvas/EventsTab").click();
    EXPECT_TRUE(active("Canvas/SpecialLevelPanel"));
    EXPECT_FALSE(active("Canvas/NormalLevelPanel"));
    EXPECT_TRUE(active("Canvas/LevelsTab"));
    EXPECT_FALSE(active("Canvas/EventsTab"));

    // Event2 is the second tile, so its price is at index 1 of specialLevelProps.
    button("Canvas/SpecialLevelPanel/Grid/Event2/PriceHolder").click();
    EXPECT_TRUE(active("Canvas/UnlockPanel"));
    EXPECT_EQ(runtime.world.find("Canvas/UnlockPanel/Contents/BuyWithCoins/Price")
                  ->getComponent<engine::Text>()
                  ->text,
              std::to_string(selection.specialLevelProps[1].unlockCoins));
    // Cancelling must cost nothing: after the second opening and the purchase, exactly one price
    // is missing from the 5000.
    button("Canvas/UnlockPanel/Contents/CancelButton").click();
    EXPECT_FALSE(active("Canvas/UnlockPanel"));
    button("Canvas/SpecialLevelPanel/Grid/Event2/PriceHolder").click();
    button("Canvas/UnlockPanel/Contents/BuyWithCoins").click();
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 2);
    EXPECT_EQ(SaveData::Instance().Coins, 5000 - selection.specialLevelProps[1].unlockCoins);

    button("Canvas/LevelsTab").click();
    EXPECT_TRUE(active("Canvas/NormalLevelPanel"));
    EXPECT_FALSE(active("Canvas/SpecialLevelPanel"));
}

TEST_F(LevelSelectionScene, EnteringStartsTheScenesOwnMusicInPlaceOfMusicKeptFromBefore) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        // The music switch goes into memory and into the save file, and the game manager starts
        // anew, so the scene finds the same setting whichever of the two it reads.
        SaveData::Instance() = SaveData{};
        SaveData::Instance().isMusic = musicOn;
        Zorv_SaveLoad::SaveProgress();
        GameManager::Instance() = GameManager{};
        // The splash's music, kept alive and still playing when the scene opens.
        engine::GameObject& kept = runtime.world.createObject("SplashMusic");
        kept.addComponent<game::BgSoundController>();
        auto& carried = kept.addComponent<engine::AudioSource>();
        carried.clip = engine::AudioClip::make("splash_music", 8.0f);
        carried.play();
        auto& selection = start();
        ASSERT_NE(selection.soundProps.bgMusic, nullptr);
        // The scene's own music follows the switch, while the carried music stops in both rounds.
        // With music off, neither source plays.
        EXPECT_EQ(selection.soundProps.bgMusic->isPlaying(), musicOn);
        EXPECT_FALSE(carried.isPlaying());
        // The kept object is still there after the scene load, so a round removes its own before
        // the next one creates another under the same name.
        runtime.world.destroy(kept);
        frames(1);
    }
}

// The grid of the thirty levels opens on the page of the highest unlocked level, and the arrows
// page to each end and no further.
TEST_F(LevelSelectionScene, ALongGridOpensAtTheNewestLevelAndPagesToEachEnd) {
    struct Case {
        int unlocked, page;
    };
    // The page is the zero-based index of the highest open level divided by ten. 23 gives 22 / 10
    // = 2, 10 gives 9 / 10 = 0 and 11 gives 10 / 10 = 1. 99 counts as 30, so 29 / 10 = 2.
    for (const Case& c : {Case{23, 2}, Case{10, 0}, Case{11, 1}, Case{99, 2}}) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " unlocked");
        SaveData::Instance() = SaveData{};
        SaveData::Instance().LevelsUnlocked = c.unlocked;
        GameManager::Instance().Initialized = true;
        auto& selection = start();
        frames(60);  // the page's tiles pop in one after another
        auto& pages = *runtime.world.findObjectOfType<game::LevelPages>();
        ASSERT_EQ(pages.pageCount(), 3);
        EXPECT_EQ(pages.page(), c.page);
        auto shown = [&](int level) {  // zero-based
            return selection.normalLevelProps[level].gamelLevel->gameObject().activeInHierarchy();
        };
        const int levels = static_cast<int>(selection.normalLevelProps.size());
        for (int i = 0; i < levels; ++i) EXPECT_EQ(shown(i), i / 10 == c.page) << "level " << i + 1;
        // The arrow stays on screen even when the grid opens on the last page. Only its
        // interactable flag goes off there.
        EXPECT_TRUE(active("Canvas/NormalLevelPanel/NextPage"));
        EXPECT_EQ(runtime.world.find("Canvas/NormalLevelPanel/PageNumber")
                      ->getComponent<engine::Text>()
                      ->text,
                  std::to_string(c.page + 1) + " / 3");

        // To the first page and past it, by the arrows as a player taps them.
        for (int i = 0; i < 4; ++i)
            if (button("Canvas/NormalLevelPanel/PreviousPage").interactable)
                button("Canvas/NormalLevelPanel/PreviousPage").click();
        // Two taps are enough to get from page 2 to page 0. This direct call asks for a page
        // before the first, with no button state in the way, and must change nothing.
        pages.PreviousPage();
        frames(60);
        EXPECT_EQ(pages.page(), 0);
        EXPECT_TRUE(shown(0));
        EXPECT_FALSE(shown(levels - 1));
        EXPECT_FALSE(button("Canvas/NormalLevelPanel/PreviousPage").interactable);
        for (int i = 0; i < 4; ++i)
            if (button("Canvas/NormalLevelPanel/NextPage").interactable)
                button("Canvas/NormalLevelPanel/NextPage").click();
        // The same at the other end: a call past page 2 must leave it there.
        pages.NextPage();
        frames(60);
        EXPECT_EQ(pages.page(), 2);
        EXPECT_TRUE(shown(levels - 1));
        EXPECT_FALSE(shown(0));
        EXPECT_FALSE(button("Canvas/NormalLevelPanel/NextPage").interactable);
        EXPECT_TRUE(button("Canvas/NormalLevelPanel/PreviousPage").interactable);
        // The wheel and a sideways swipe turn pages too; a short or upward drag does not.
        runtime.input.scroll(1);
        frames(1);
        EXPECT_EQ(pages.page(), 1);
        // Two notches from page 1 end on page 2, because that is the last page.
        runtime.input.scroll(-2);
        frames(1);
        EXPECT_EQ(pages.page(), 2);
        // The press gets a frame of its own, then the move and the release arrive together, so the
        // swipe is judged with no frame in between.
        auto drag = [&](glm::vec2 from, glm::vec2 to) {
            runtime.input.press(from);
            frames(1);
            runtime.input.moveTo(to);
            runtime.input.release();
            frames(1);
        };
        drag({450, 880}, {150, 870});  // left past the last page: it stays
        EXPECT_EQ(pages.page(), 2);
        // 300 to the right and 10 up is a sideways swipe, which turns back from page 2 to page 1.
        drag({150, 880}, {450, 870});
        EXPECT_EQ(pages.page(), 1);
        // 40 sideways is too short to turn a page. The next drag goes 120 sideways but 400 up, so
        // it counts as vertical.
        drag({150, 880}, {190, 880});
        drag({300, 900}, {420, 500});
        EXPECT_EQ(pages.page(), 1);
        pages.NextPage();
        frames(60);

        // The highest unlocked level stays open and the ones past it locked, page by page.
        EXPECT_EQ(
            selection.normalLevelProps[std::min(c.unlocked, levels) - 1].gamelLevel->interactable,
            true);
        // 99 unlocked covers the whole grid and leaves no locked level to look at. With 23, index
        // 22 is open and index 23 is locked.
        if (c.unlocked < levels) {
            EXPECT_FALSE(selection.normalLevelProps[c.unlocked].gamelLevel->interactable);
        }
    }
}

TEST_F(LevelSelectionScene, AnEventPriceBelowZeroIsALoadErrorNamingTheField) {
    // The first price is valid, so the message has to point at index 1 and not merely at the list.
    data.write("scenes/bad_prices.json",
               R"({ "objects": [ { "name": "LevelSelection", "components": [
        { "type": "Zorv_LevelSelection", "specialLevelProps": [ { "unlockCoins": 10 }, { "unlockCoins": -250 } ] } ] } ] })");
    auto scene = engine::loadSceneFile((data / "scenes/bad_prices.json").string(), "Bad");
    ASSERT_FALSE(scene);
    EXPECT_NE(scene.error().find("object 'LevelSelection'"), std::string::npos) << scene.error();
    EXPECT_NE(scene.error().find("Zorv_LevelSelection.specialLevelProps[1].unlockCoins"),
              std::string::npos)
        << scene.error();
}

}  // namespace
