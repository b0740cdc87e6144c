// The level selection's rules, on a controller and a small grid built in code.
#include "game/menus/zorv_level_selection.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/load_progress_text.hpp"
#include "sdk/analytics/analytics.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

using game::SpecialLevelProperties;
using game::Zorv_LevelSelection;

// Builds a level selection controller with plain panels and small button tiles, and checks its
// rules for unlocking, buying, confirming and loading. Save data, game manager and analytics are
// shared by the whole process. A test sets what the controller reads at its start before build(),
// and what should change under a running controller after it. build() wires the fields first and
// then runs one frame, in which the controller starts. The helpers after it read the result back
// by child position, so they and build() have to change together.
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::Instance().Initialized = true;
        // The analytics object outlives a test, so it is closed first and then started again for
        // this test's data folder.
        sdk::Analytics::instance().close();
        sdk::Analytics::instance().checkAndFixDependencies({});
        // The scenes the controller leads to, as small as a scene can be.
        data.write("tiny.json", R"({ "objects": [ { "name": "Tiny" } ] })");
        for (const char* name : {"MyGamePlay", "MyMainMenu"})
            runtime.scenes.registerScene(name, (data / "tiny.json").string());
    }
    // The world goes first, while the analytics its objects may report to are still open.
    void TearDown() override {
        runtime.world.clear();
        sdk::Analytics::instance().close();
    }

    engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr) {
        return runtime.world.createObject(name, parent);
    }
    engine::Text& textOn(const std::string& name, engine::GameObject* parent = nullptr) {
        return object(name, parent).addComponent<engine::Text>();
    }
    // The grey differs from both kGreen and kWhite, so a test can tell a tile the controller
    // coloured from one it left alone.
    engine::Button& tile(const std::string& name) {
        engine::GameObject& o = object(name);
        o.addComponent<engine::Image>().color = glm::vec4(0.5f);
        return o.addComponent<engine::Button>();
    }

    // A grid of `levels` normal levels and one event per price; the first event is free when
    // `firstFree`. Runs the first frame, so the controller has started.
    Zorv_LevelSelection& build(int levels, const std::vector<int>& prices, bool firstFree = true) {
        auto& c = object("LevelSelection").addComponent<Zorv_LevelSelection>();
        auto& ui = c.levelSelectionUI;
        ui.defaultImage = open;
        ui.lockedImage = locked;
        // All six panels are plain objects with the same name, because the controller reaches them
        // by pointer. They start active, and the two that open on demand are hidden just below.
        for (auto** panel : {&ui.loadingPanel, &ui.normalLevelPanel, &ui.specialLevelPanel,
                             &ui.unlockPanel, &ui.eventsBtn, &ui.levelsBtn})
            *panel = &object("Panel");
        ui.loadingPanel->setActive(false);
        ui.unlockPanel->setActive(false);
        // The order of children counts: Title is child 0 and Buy child 1, with Price below Buy.
        // panelPrice() walks 0, 1, 0 from the unlock panel.
        engine::GameObject& contents = object("Contents", ui.unlockPanel);
        textOn("Title", &contents);
        textOn("Price", &object("Buy", &contents));
        ui.notEnoughCoins = &textOn("NotEnoughCoins");
        ui.notEnoughCoins->setEnabled(false);
        ui.totalCoins = &textOn("CoinsText", &object("CoinsBar"));
        ui.loadProgressText = &textOn("Progress");
        ui.barFill = &object("Fill").addComponent<engine::Image>();
        ui.barFill->fillAmount = 0.0f;
        for (int i = 0; i < levels; ++i) {
            engine::Button& b = tile("Level" + std::to_string(i + 1));
            // The number has to be the tile's first child, where number() looks for it.
            textOn("Number", &b.gameObject());
            c.normalLevelProps.push_back({&b});
        }
        for (size_t i = 0; i < prices.size(); ++i) {
            engine::Button& b = tile("Event" + std::to_string(i + 1));
            // The chain is tile, PriceHolder, CoinTag, Price, each the first child of the one
            // before, which is the path holder() and price() follow.
            engine::GameObject& holder = object("PriceHolder", &b.gameObject());
            textOn("Price", &object("CoinTag", &holder));
            // Only the first event can be free. With firstFree off it is locked like the rest, and
            // its price applies.
            const bool free = i == 0 && firstFree;
            c.specialLevelProps.push_back(
                {&b, !free, SpecialLevelProperties::UnlockType::withCoins, prices[i]});
        }
        // This frame must come after the wiring, because the controller reads its fields and the
        // save when it starts.
        runtime.world.frame(1.0f / 60);
        return c;
    }

    static std::shared_ptr<engine::Texture> sprite(const engine::Button* b) {
        return b->gameObject().getComponent<engine::Image>()->sprite;
    }
    // Compares the texture pointers and not the pixels, so the tile must show the very picture
    // given to the controller.
    static bool isOpen(const engine::Button* b, const std::shared_ptr<engine::Texture>& picture) {
        return b->interactable && sprite(b) == picture;
    }
    nlohmann::json savedFile() const {
        // The false turns parse exceptions off, so a broken file gives a discarded value instead
        // of throwing.
        return nlohmann::json::parse(readText(data / "SavedGame.json"), nullptr, false);
    }
    static engine::Text* number(const engine::Button* b) {
        return b->gameObject().child(0)->getComponent<engine::Text>();
    }
    static engine::GameObject* holder(const SpecialLevelProperties& e) {
        return e.gamelLevel->gameObject().child(0);
    }
    static std::string price(const SpecialLevelProperties& e) {
        return holder(e)->child(0)->child(0)->getComponent<engine::Text>()->text;
    }
    static std::string panelPrice(const Zorv_LevelSelection& c) {
        return c.levelSelectionUI.unlockPanel->child(0)
            ->child(1)
            ->child(0)
            ->getComponent<engine::Text>()
            ->text;
    }
    std::vector<std::string> events() {
        // Flushing first brings events still waiting in memory into what readEvents returns. If
        // reading fails, the list is empty.
        sdk::Analytics::instance().flush();
        std::vector<std::string> names;
        if (auto rows = sdk::Analytics::readEvents())
            for (auto& row : *rows)
                names.push_back(row.name + "=" + row.parameterName + ":" + row.value);
        return names;
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so 2.9 s is 174 frames even if the product comes
        // out just below that.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) runtime.world.frame(1.0f / 60);
    }

    // The folder is built first and destroyed last, so it outlasts both the game state and the
    // runtime that use it.
    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime{true};
    std::shared_ptr<engine::Texture> open =
        engine::Texture::fromPixels("open", 1, 1, {255, 255, 255, 255});
    std::shared_ptr<engine::Texture> locked =
        engine::Texture::fromPixels("locked", 1, 1, {60, 60, 60, 255});
};

TEST_F(LevelSelectionTest, TheGridOpensAsManyLevelsAsTheSaveUnlocksAndHidesTheOthersNumbers) {
    struct Case {
        int saved;
        int open;
        bool warned;  // a value no save of the game writes
    };
    // The count is held between 1 and the size of the grid: 0 and -7 open one level, 99 opens ten.
    // 10 is the largest value that draws no warning.
    for (const Case c : {Case{1, 1, false}, Case{3, 3, false}, Case{10, 10, false},
                         Case{0, 1, true}, Case{-7, 1, true}, Case{99, 10, true}}) {
        SaveData::Instance().LevelsUnlocked = c.saved;
        // The capture has to exist before build(), because the warning comes while the controller
        // starts.
        engine::LogCapture log;
        auto& selection = build(10, {});
        for (int i = 0; i < 10; ++i) {
            const engine::Button* b = selection.normalLevelProps[i].gamelLevel;
            const bool expected = i < c.open;
            EXPECT_EQ(sprite(b), expected ? open : locked) << c.saved << " level " << i + 1;
            EXPECT_EQ(b->interactable, expected) << c.saved << " level " << i + 1;
            // A locked level keeps its number text and only has the component switched off.
            EXPECT_EQ(number(b)->text, std::to_string(i + 1));
            EXPECT_EQ(number(b)->enabled(), expected) << c.saved << " level " << i + 1;
        }
        // Checks both ways: the warning must appear for a value out of range and must be absent
        // for a valid one.
        EXPECT_EQ(log.contains("LevelsUnlocked " + std::to_string(c.saved) + " is outside"),
                  c.warned)
            << c.saved;
        EXPECT_EQ(SaveData::Instance().LevelsUnlocked, c.saved)
            << "clamped where used, not in the save";
        // Clears this round's controller and tiles before the next build creates its own.
        runtime.world.clear();
    }
}

TEST_F(LevelSelectionTest, ANewGameShowsNoCoinsAsThreeZeros) {
    auto& selection = build(2, {});
    EXPECT_EQ(selection.levelSelectionUI.totalCoins->text, "000");
}

// Only the opening shows "000"; every later writing of the balance is the plain number.
TEST_F(LevelSelectionTest, NoCoinsLeftAfterTheOpeningReadAsASingleZero) {
    auto& selection = build(1, {0, 250});
    // Exactly the price, so the purchase leaves 0. The balance is set after build(), when the
    // opening has already written its text.
    SaveData::Instance().Coins = 250;
    selection.UnlockBtn(1);
    selection.PurchaseWithCoins();
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    EXPECT_EQ(selection.levelSelectionUI.totalCoins->text, "0") << "after the purchase";
    // The label already reads "0" from the purchase. Emptying it makes sure the next call writes
    // it again.
    selection.levelSelectionUI.totalCoins->text.clear();
    selection.SpecialEvents();
    EXPECT_EQ(selection.levelSelectionUI.totalCoins->text, "0") << "on the events page";
    selection.levelSelectionUI.totalCoins->text.clear();
    selection.UpdateStatus();
    EXPECT_EQ(selection.levelSelectionUI.totalCoins->text, "0") << "on a refresh";
}

TEST_F(LevelSelectionTest, ConfirmingWithoutAClickHandsOnTheFirstLevelAndColoursNothing) {
    SaveData::Instance().LevelsUnlocked = 4;
    auto& selection = build(5, {});
    // A stale choice that this grid of five does not even have. Confirming without a click must
    // replace it with 0.
    GameManager::Instance().selectedLevel = 7;
    selection.PlayLevel();
    EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
    for (auto& level : selection.normalLevelProps)
        EXPECT_EQ(level.gamelLevel->gameObject().getComponent<engine::Image>()->color,
                  glm::vec4(0.5f));
}

TEST_F(LevelSelectionTest, ClickingALevelTurnsItGreenTheOthersWhiteAndHandsItOn) {
    SaveData::Instance().LevelsUnlocked = 4;
    auto& selection = build(5, {});
    selection.normalLevelProps[2].gamelLevel->click();
    // Four levels are open, so the tile at index 4 is locked, and it turns white with the rest.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(selection.normalLevelProps[i]
                      .gamelLevel->gameObject()
                      .getComponent<engine::Image>()
                      ->color,
                  i == 2 ? kGreen : kWhite)
            << i;
    selection.PlayLevel();
    EXPECT_EQ(GameManager::Instance().selectedLevel, 2);
}

TEST_F(LevelSelectionTest, PlayReportsItsEventOnceAndLoadsTheRaceBehindTheLoadingPanel) {
    auto& selection = build(3, {});
    selection.PlayLevel();
    selection.PlayLevel();  // a second tap while loading
    EXPECT_TRUE(selection.levelSelectionUI.loadingPanel->activeSelf());
    // "0%" shows that the load has begun. In the test with the loading sequence the text is still
    // empty while the wait runs.
    EXPECT_EQ(selection.levelSelectionUI.loadProgressText->text, "0%");
    int completed = 0;
    for (auto& e : events())
        completed += e == "level_selection_completed=level_selection_completed:completed";
    EXPECT_EQ(completed, 1);
    seconds(0.2f);
    EXPECT_EQ(runtime.world.scene().name(), "MyGamePlay");
}

TEST_F(LevelSelectionTest, WithTheLoadingSequenceTheLoadStartsThreeSecondsAfterTheInterstitial) {
    engine::LogCapture log;
    auto& selection = build(3, {});
    // Set after build(), so the controller has to read the flag when PlayLevel runs and not at its
    // start.
    selection.LoadingSequence = true;
    selection.PlayLevel();
    EXPECT_TRUE(log.contains("Medrix Ads Instance Not Found !"));  // the request went out
    seconds(2.9f);
    // At 2.9 s no progress has been written, so the load itself has not started. The 0.2 s below
    // carry the clock past the three seconds.
    EXPECT_EQ(selection.levelSelectionUI.loadProgressText->text, "");
    EXPECT_NE(runtime.world.scene().name(), "MyGamePlay");
    seconds(0.2f);
    EXPECT_EQ(runtime.world.scene().name(), "MyGamePlay");
}

TEST_F(LevelSelectionTest, AFailedLoadGivesTheGridBack) {
    auto& selection = build(3, {});
    selection.NextScene = Scenes::MyPlayerSelection;  // not registered here
    selection.PlayLevel();
    // No frame runs in between: the failure is known inside PlayLevel, which closes the panel
    // before it returns.
    EXPECT_FALSE(selection.levelSelectionUI.loadingPanel->activeSelf());
    selection.NextScene = Scenes::MyGamePlay;
    selection.PlayLevel();  // the player can try again
    EXPECT_TRUE(selection.levelSelectionUI.loadingPanel->activeSelf());
}

TEST_F(LevelSelectionTest, TheLoadTextIsAWholePercentAndFullFromNinetyPercent) {
    struct Case {
        float progress;
        const char* shown;
    };
    // The percent is cut and not rounded, so 0.374 gives 37 and 0.899 gives 89. From 0.9 on the
    // text jumps straight to 100%.
    for (const Case c : {Case{0.0f, "0%"}, Case{0.374f, "37%"}, Case{0.899f, "89%"},
                         Case{0.9f, "100%"}, Case{1.0f, "100%"}})
        EXPECT_EQ(game::loadProgressText(c.progress), c.shown) << c.progress;
}

TEST_F(LevelSelectionTest, BackReportsItsEventAndTheBackKeyGoesBackWithoutOne) {
    auto& selection = build(3, {});
    selection.BackBtn();
    runtime.world.frame(1.0f / 60);
    EXPECT_EQ(runtime.world.scene().name(), "MyMainMenu");
    EXPECT_EQ(events().back(),
              "level_selection_to_player_selection=level_selection_to_player_selection:completed");

    // Leaves the main menu first, so that finding it active again below proves the back key led
    // there.
    runtime.scenes.loadScene((data / "tiny.json").string());
    runtime.world.frame(1.0f / 60);
    build(3, {});
    // Counted after build(), so anything reported while the controller starts is not blamed on the
    // back key.
    const size_t before = events().size();
    runtime.input.pressBack();
    runtime.world.frame(1.0f / 60);
    runtime.world.frame(1.0f / 60);
    EXPECT_EQ(runtime.world.scene().name(), "MyMainMenu");
    EXPECT_EQ(events().size(), before);
}

TEST_F(LevelSelectionTest, AFirstEventConfiguredFreeOpensOnTheFirstVisitAndIsSaved) {
    auto& selection = build(1, {0, 250, 500});
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 1);
    // The free event is written to the save file during the controller's start, with no purchase
    // or other call.
    EXPECT_EQ(savedFile()["EventsUnlocked"], 1);
    const auto& e = selection.specialLevelProps;
    EXPECT_TRUE(isOpen(e[0].gamelLevel, open));
    // The configured lock flag is cleared together with the picture, and the price tag goes away.
    EXPECT_FALSE(e[0].isLocked);
    EXPECT_FALSE(holder(e[0])->activeSelf());
    for (int i : {1, 2}) {
        EXPECT_EQ(sprite(e[i].gamelLevel), locked) << i;
        EXPECT_FALSE(e[i].gamelLevel->interactable) << i;
        EXPECT_TRUE(holder(e[i])->activeSelf())
            << "the next events are for sale on the first visit too";
    }
    EXPECT_EQ(price(e[1]), "250");
    EXPECT_EQ(price(e[2]), "500");
}

TEST_F(LevelSelectionTest, AFirstEventConfiguredLockedWaitsToBeBought) {
    auto& selection = build(1, {100, 250}, false);
    // Without a free first event the count stays 0, and the first tile carries its own price of
    // 100.
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 0);
    for (const auto& e : selection.specialLevelProps) {
        EXPECT_EQ(sprite(e.gamelLevel), locked);
        EXPECT_FALSE(e.gamelLevel->interactable);
    }
    EXPECT_EQ(price(selection.specialLevelProps[0]), "100");
}

TEST_F(LevelSelectionTest, BuyingWithEnoughCoinsOpensTheEventAtOnceButWaitsForTheNextSave) {
    auto& selection = build(1, {0, 250, 500});
    // Set after build(), so these 300 coins are not in the file the first-event rule has just
    // written.
    SaveData::Instance().Coins = 300;
    selection.UnlockBtn(1);
    EXPECT_TRUE(selection.levelSelectionUI.unlockPanel->activeSelf());
    EXPECT_EQ(panelPrice(selection), "250");
    selection.PurchaseWithCoins();
    EXPECT_FALSE(selection.levelSelectionUI.unlockPanel->activeSelf());
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 2);
    // 300 - 250 leaves 50 in memory and on the label.
    EXPECT_EQ(SaveData::Instance().Coins, 50);
    EXPECT_EQ(selection.levelSelectionUI.totalCoins->text, "50");
    EXPECT_TRUE(isOpen(selection.specialLevelProps[1].gamelLevel, open));
    EXPECT_FALSE(holder(selection.specialLevelProps[1])->activeSelf());
    EXPECT_EQ(savedFile()["EventsUnlocked"], 1);  // as the first-event rule saved it
    // The file still has the balance from the controller's start, so a purchase alone writes
    // nothing to disk.
    EXPECT_EQ(savedFile()["Coins"], 0);
}

TEST_F(LevelSelectionTest, TooFewCoinsKeepThePanelOpenAndSaySo) {
    auto& selection = build(1, {0, 250});
    // One coin short of the price, the closest balance that must still be refused.
    SaveData::Instance().Coins = 249;
    selection.UnlockBtn(1);
    engine::LogCapture log;
    selection.PurchaseWithCoins();
    EXPECT_TRUE(selection.levelSelectionUI.unlockPanel->activeSelf());
    EXPECT_TRUE(selection.levelSelectionUI.notEnoughCoins->enabled());
    EXPECT_TRUE(log.contains("Not Enough Coins"));
    // A refused purchase takes no coins and opens no event.
    EXPECT_EQ(SaveData::Instance().Coins, 249);
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 1);
    selection.CancleBtn();
    selection.UnlockBtn(1);  // opening again starts without the complaint
    EXPECT_FALSE(selection.levelSelectionUI.notEnoughCoins->enabled());
}

TEST_F(LevelSelectionTest, ATapOnALaterLockedEventOffersTheNextInLineAtItsOwnPrice) {
    auto& selection = build(1, {0, 250, 500, 1000});
    SaveData::Instance().Coins = 2000;
    // Events open strictly in order. With one unlocked, a tap on index 3 is turned into an offer
    // for index 1 at 250, not for the tapped event at 1000.
    selection.UnlockBtn(3);
    EXPECT_EQ(selection.lockedLevelIndex, 1);
    EXPECT_EQ(panelPrice(selection), "250");
    selection.PurchaseWithCoins();
    // 2000 - 250 = 1750. The tapped event at index 3 stays locked.
    EXPECT_EQ(SaveData::Instance().Coins, 1750);  // paid for the event that opened
    EXPECT_TRUE(isOpen(selection.specialLevelProps[1].gamelLevel, open));
    EXPECT_FALSE(selection.specialLevelProps[3].gamelLevel->interactable);

    selection.UnlockBtn(0);  // open already: nothing to sell
    selection.UnlockBtn(9);  // no such event
    EXPECT_FALSE(selection.levelSelectionUI.unlockPanel->activeSelf());
}

TEST_F(LevelSelectionTest, AnEventCountFromATamperedSaveIsClampedWithAWarning) {
    struct Case {
        int saved;
        int open;      // events shown unlocked
        int afterBuy;  // EventsUnlocked after buying the next one, if any is left
    };
    // -4 counts as 0 open events, so buying one gives 1 and not -3. 99 counts as all 3 open, so
    // nothing is left to sell and the saved 99 stays as it is.
    for (const Case c : {Case{-4, 0, 1}, Case{99, 3, 99}}) {
        SaveData::Instance() = SaveData{};
        SaveData::Instance().EventsUnlocked = c.saved;
        SaveData::Instance().Coins = 1000;
        engine::LogCapture log;
        auto& selection = build(1, {100, 250, 500}, false);
        EXPECT_TRUE(log.contains("EventsUnlocked " + std::to_string(c.saved) + " is outside"))
            << c.saved;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(selection.specialLevelProps[i].gamelLevel->interactable, i < c.open)
                << c.saved << " " << i;
        selection.UnlockBtn(0);
        // Called in both rounds, also when UnlockBtn had nothing to offer. With all events open it
        // must take no coins, so 1000 remain; in the other round the first event costs 100 and
        // leaves 900.
        selection.PurchaseWithCoins();
        EXPECT_EQ(SaveData::Instance().EventsUnlocked, c.afterBuy) << c.saved;
        EXPECT_EQ(SaveData::Instance().Coins, c.open < 3 ? 900 : 1000) << c.saved;
        runtime.world.clear();
    }
}

}  // namespace
