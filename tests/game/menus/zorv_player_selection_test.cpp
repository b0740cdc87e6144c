// The character selection's rules, on a selection built in code over a temp data folder.
#include "game/menus/zorv_player_selection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.hpp"

namespace {

using menutest::kRoster;
using menutest::MenuWorld;
using menutest::Selection;

class SelectionTest : public ::testing::Test {
protected:
    game::Zorv_PlayerSelection& c() { return *s.selection; }
    // Reads the saved record, which is separate from the selection's own playerProps entry of the
    // same index. at() throws on a missing index, so a list that is too short fails the test
    // instead of being read past its end.
    const PlayerProps& record(int i) const { return SaveData::Instance().Players.at(i); }

    MenuWorld w;
    // Built from w, so it has to stay below it. The selection is not opened here: the tests first
    // set up coins, saved records or updateNow flags, which the opening then takes into account.
    Selection s{w, kRoster};
};

TEST_F(SelectionTest, ANewGameGivesEveryCharacterARecordWithItsConfiguredLockAndShowsTheFirst) {
    SaveData::Instance().ProfileName = "ANNA";
    s.open(w);
    const auto file = w.saved();
    // An ASSERT, because the loop below indexes the list up to the roster's size.
    ASSERT_EQ(file["Players"].size(), kRoster.size());
    for (size_t i = 0; i < kRoster.size(); ++i) {
        EXPECT_EQ(file["Players"][i]["playerName"], kRoster[i].name);
        EXPECT_EQ(file["Players"][i]["playerHealth"], kRoster[i].health);
        EXPECT_EQ(file["Players"][i]["isLocked"], kRoster[i].locked) << kRoster[i].name;
    }
    // The first character at opening: its name, its bars, the way on, the profile.
    EXPECT_EQ(c().playerStats.playerName->text, "BLAZE");
    // The bars take a stat as hundredths: a health of 70 fills 0.7.
    EXPECT_FLOAT_EQ(c().playerStats.healthFill->fillAmount, 0.7f);
    // An unlocked character offers the way on, a locked one offers the purchase; the two are not
    // offered together.
    EXPECT_TRUE(s.nextOffered());
    EXPECT_FALSE(s.buyOffered());
    EXPECT_TRUE(c().playerProps[0].playerObject->activeSelf());
    EXPECT_FALSE(c().playerProps[1].playerObject->activeSelf());
    EXPECT_EQ(c().uIElements.totalCoins->text, "000");
    EXPECT_EQ(c().uIElements.profileName->text, "ANNA");
    EXPECT_EQ(c().uIElements.profileImg->sprite, c().playerAvatars[0]);
}

TEST_F(SelectionTest, SavedRecordsKeepTheirLocksAndOnlyUpdateNowEntriesPushTheirStats) {
    // Three records from an earlier run: BLAZE renamed, SKY with other stats, FERN bought.
    SaveData earlier;
    // Records and characters are matched by position, not by name, so "OLD BLAZE" at index 0 still
    // belongs to BLAZE. Three records for five characters leave indices 3 and 4 to be added at the
    // opening.
    earlier.Players = {
        {"OLD BLAZE", 1, 2, 3, false}, {"SKYE", 4, 5, 6, false}, {"FERN", 100, 50, 0, false}};
    w.writeSave(earlier);
    // Without this flag the record at index 0 would keep its old name and its stats of 1, 2 and 3,
    // as the one at index 1 does.
    c().playerProps[0].updateNow = true;
    s.open(w);

    ASSERT_EQ(SaveData::Instance().Players.size(), kRoster.size());
    EXPECT_EQ(record(0), (PlayerProps{"BLAZE", 70, 60, 50, false}));  // pushed by updateNow
    EXPECT_EQ(record(1), (PlayerProps{"SKYE", 4, 5, 6, false}));      // kept
    EXPECT_FALSE(record(2).isLocked) << "a character bought earlier stays unlocked";
    EXPECT_TRUE(record(3).isLocked);  // new: the configured lock
    // The saved record decides what the selection shows.
    EXPECT_EQ(c().playerProps[1].playerName, "SKYE");
    EXPECT_FALSE(c().playerProps[2].isLocked);
    EXPECT_EQ(w.saved()["Players"][0]["playerName"], "BLAZE");
}

TEST_F(SelectionTest, WithEveryRecordSavedOnlyUpdateNowChangesThemAndExtraRecordsStay) {
    SaveData earlier;
    for (const auto& e : kRoster) earlier.Players.push_back({e.name, 1, 1, 1, false});
    // A sixth record, one past the roster's last index, for a character that is no longer
    // configured.
    earlier.Players.push_back({"RETIRED", 9, 9, 9, true});
    w.writeSave(earlier);
    c().playerProps[3].updateNow = true;
    s.open(w);

    ASSERT_EQ(SaveData::Instance().Players.size(), kRoster.size() + 1);
    // The flag pushes the name and the stats but not the lock. SUNNY is configured as locked, yet
    // the saved false stays, so a stats update does not take a bought character away.
    EXPECT_EQ(record(3), (PlayerProps{"SUNNY", 65, 80, 55, false}));
    EXPECT_EQ(record(4), (PlayerProps{"EMBER", 1, 1, 1, false}));
    EXPECT_EQ(record(5), (PlayerProps{"RETIRED", 9, 9, 9, true}));
    EXPECT_FALSE(c().playerProps[4].isLocked) << "the saved lock wins over the configured one";
}

TEST_F(SelectionTest, BrowsingStepsTheRowTargetAndHidesTheArrowAtEachEnd) {
    s.open(w);
    auto& ui = c().uIElements;
    EXPECT_FALSE(ui.leftBtn->activeSelf());
    EXPECT_TRUE(ui.rightBtn->activeSelf());
    const int last = static_cast<int>(kRoster.size()) - 1;
    for (int step = 1; step <= last; ++step) {
        c().RightSeletionBtn();
        EXPECT_EQ(c().playerCounter, step);
        // sliderPosition is the row's target, 5 units per index, so it is right at once, without
        // running a frame: index 3 gives 15.
        EXPECT_FLOAT_EQ(c().sliderPosition.x, 5.0f * step);
        EXPECT_EQ(GameManager::Instance().selectedPlayer, step);
        EXPECT_EQ(c().playerStats.playerName->text, kRoster[step].name);
        EXPECT_EQ(s.buyOffered(), kRoster[step].locked) << kRoster[step].name;
        EXPECT_EQ(s.nextOffered(), !kRoster[step].locked) << kRoster[step].name;
        EXPECT_TRUE(ui.leftBtn->activeSelf());
        // At the last index there is nothing further to the right, so the arrow disappears on the
        // same step that arrives there.
        EXPECT_EQ(ui.rightBtn->activeSelf(), step < last);
    }
    // The last step landed on EMBER, so this is its price.
    EXPECT_EQ(c().uIElements.requiredCoins->text, "800");
    for (int step = last - 1; step >= 0; --step) {
        c().LeftSelectionBtn();
        EXPECT_EQ(c().playerCounter, step);
        EXPECT_FLOAT_EQ(c().sliderPosition.x, 5.0f * step);
        EXPECT_TRUE(ui.rightBtn->activeSelf());
        EXPECT_EQ(ui.leftBtn->activeSelf(), step > 0);
    }

    // A jump picks a character without moving the row or touching the arrows.
    c().ScrollSelect(3);
    EXPECT_EQ(c().playerCounter, 3);
    EXPECT_EQ(GameManager::Instance().selectedPlayer, 3);
    EXPECT_EQ(c().playerStats.playerName->text, "SUNNY");
    // Stepping to index 3 would have set a target of 15. The jump leaves the 0 reached by walking
    // back, and the arrows likewise still belong to the first position.
    EXPECT_FLOAT_EQ(c().sliderPosition.x, 0.0f);
    EXPECT_FALSE(ui.leftBtn->activeSelf());
    EXPECT_TRUE(ui.rightBtn->activeSelf());
}

TEST_F(SelectionTest, AJumpOutsideTheListIsClampedWithAWarning) {
    s.open(w);
    engine::LogCapture log;
    c().ScrollSelect(9);
    // The clamped index, not the one asked for, goes to the counter and to the session alike.
    EXPECT_EQ(c().playerCounter, 4);
    EXPECT_EQ(GameManager::Instance().selectedPlayer, 4);
    EXPECT_TRUE(log.contains("Character 9 does not exist; using 4"));
}

// A plain TEST, because the fixture always builds the full roster. With one character, index 0 is
// the first and the last at once, so both ends hide their arrow.
TEST(SelectionSingle, ASingleCharacterOffersNoArrows) {
    MenuWorld w;
    Selection s(w, {kRoster[0]});
    s.open(w);
    EXPECT_FALSE(s.selection->uIElements.leftBtn->activeSelf());
    EXPECT_FALSE(s.selection->uIElements.rightBtn->activeSelf());
}

TEST_F(SelectionTest, TheRowGlidesToItsTargetAtThirtyUnitsASecond) {
    // Placed away from its target of 0 before the opening, which must let the row glide in from
    // there instead of jumping.
    s.row->transform().setPosition({12, 0, 0});
    s.open(w);  // one frame: the row has moved half a unit
    w.frames(11);
    // Half a unit a frame: the opening's frame and these 11 make 12 frames, or 6 units, so the row
    // is at 12 - 6 = 6. The next 12 frames bring it to 0.
    EXPECT_NEAR(s.row->transform().position().x, 6.0f, 1e-4f);
    w.frames(12);
    EXPECT_EQ(s.row->transform().position(), glm::vec3(0.0f));
    c().RightSeletionBtn();
    w.frames(6);
    EXPECT_NEAR(s.row->transform().position().x, 3.0f, 1e-4f);
    w.frames(30);
    // Six frames covered 3 units and the other 30 could cover 15 more, but the row stops on its
    // target of 5 without overshooting. The comparison is exact, so it has to land on the target
    // itself and not merely near it.
    EXPECT_EQ(s.row->transform().position(), glm::vec3(5, 0, 0));
    // The second model now stands where the first stood.
    EXPECT_NEAR(glm::length(c().playerProps[1].playerObject->transform().position()), 0.0f, 1e-5f);
}

TEST_F(SelectionTest, BuyingWithOneCoinTooFewChangesNothingAndWithTheExactPriceUnlocks) {
    // One coin below FERN's price, to test the boundary from both sides.
    SaveData::Instance().Coins = 149;
    s.open(w);
    c().ScrollSelect(2);  // FERN, 150 coins
    auto& ui = c().uIElements;
    c().BuyBtn();
    EXPECT_TRUE(ui.buyingPopup->activeSelf());
    EXPECT_EQ(ui.requiredCoins->text, "150");

    c().BuyWithCoins();
    // A refused purchase leaves the popup open with the message showing, so the player can read it
    // and has to cancel. Neither the balance nor the lock may change, in memory or in the file.
    EXPECT_TRUE(ui.notEnoughCoins->enabled());
    EXPECT_TRUE(ui.buyingPopup->activeSelf());
    EXPECT_EQ(SaveData::Instance().Coins, 149);
    EXPECT_TRUE(record(2).isLocked);
    EXPECT_EQ(w.saved()["Players"][2]["isLocked"], true);
    // Cancelling must clear the message along with the popup, or it would still be showing at the
    // next purchase.
    c().CancelPopup();
    EXPECT_FALSE(ui.notEnoughCoins->enabled());
    EXPECT_FALSE(ui.buyingPopup->activeSelf());

    SaveData::Instance().Coins = 150;
    c().BuyBtn();
    c().BuyWithCoins();
    EXPECT_FALSE(ui.buyingPopup->activeSelf());
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    // 150 - 150 leaves the plain "0"; the "000" form belongs to an opening or a reset.
    EXPECT_EQ(ui.totalCoins->text, "0");
    EXPECT_FALSE(record(2).isLocked);
    // The lock is held twice, in the saved record and in the selection's entry, and a purchase has
    // to clear both.
    EXPECT_FALSE(c().playerProps[2].isLocked);
    // The payment and the unlocking must both reach the file. If just one did, a restart would
    // bring back the coins or the lock.
    EXPECT_EQ(w.saved()["Coins"], 0);
    EXPECT_EQ(w.saved()["Players"][2]["isLocked"], false);
    EXPECT_TRUE(s.nextOffered());
    EXPECT_FALSE(s.buyOffered());

    // A character owned already never costs coins again.
    SaveData::Instance().Coins = 500;
    // FERN is still the chosen character and no popup is open, so BuyWithCoins itself has to
    // notice that it is already owned.
    c().BuyWithCoins();
    EXPECT_EQ(SaveData::Instance().Coins, 500);
}

TEST_F(SelectionTest, StatsFillTheirBarsByHundredths) {
    s.open(w);
    c().ScrollSelect(2);  // FERN: 100, 50, 0
    EXPECT_FLOAT_EQ(c().playerStats.healthFill->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(c().playerStats.damageFill->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(c().playerStats.rangeFill->fillAmount, 0.0f);
}

TEST_F(SelectionTest, GoingOnHandsOverTheShownSkinAndShowsTheLoadInPercent) {
    // A small next scene, built one object a frame so the progress can be watched.
    std::string objects;
    // Writes twenty objects, O0 to O19, with a comma before each one but the first so that the
    // list stays valid JSON.
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? "," : "") + R"({ "name": "O)" + std::to_string(i) + "\" }";
    w.data.write("next.json", R"({ "objects": [)" + objects + "] }");
    w.runtime.scenes.registerScene("MyLevelSelection", (w.data / "next.json").string());
    // One object a frame spreads the load over many frames; a larger batch would skip percentages
    // that are checked below.
    w.runtime.scenes.setObjectsPerFrame(1);

    s.open(w);
    c().ScrollSelect(2);
    // ScrollSelect has just stored 2 here. Overwriting it with 3 shows that PlayLevel takes the
    // texture from the selection's own counter and sets selectedPlayer back to 0 whatever it held.
    GameManager::Instance().selectedPlayer = 3;
    c().PlayLevel();
    const GameManager& session = GameManager::Instance();
    EXPECT_EQ(session.SessionStatus, 1);
    EXPECT_EQ(session.selectedPlayer, 0);
    EXPECT_EQ(session.selectedTexture, 2);
    EXPECT_TRUE(c().uIElements.loadingPanel->activeSelf());
    EXPECT_EQ(w.starts("next"), 1);

    std::vector<std::string> shown;
    std::vector<float> fills;
    // The limit of 60 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 60 && w.runtime.scenes.activeSceneName() != "MyLevelSelection";
         ++frame) {
        w.frames(1);
        // Leaves before the panel is read once the scene has switched, so the samples cover only
        // the time of loading.
        if (w.runtime.scenes.activeSceneName() == "MyLevelSelection") break;
        shown.push_back(c().uIElements.loadProgressText->text);
        fills.push_back(c().uIElements.loadingFillBar->fillAmount);
    }
    EXPECT_EQ(w.runtime.scenes.activeSceneName(), "MyLevelSelection");
    // One object of twenty a frame: 5% more each frame, the bar along with it, full from 90%.
    ASSERT_GE(shown.size(), 18u);
    // Seventeen frames lie below the point where the load counts as full: k = 1 shows 5% and k =
    // 17 shows 85%. The eighteenth object makes 90%, which is already shown as 100%, so at least
    // 18 samples are needed.
    for (int k = 1; k <= 17; ++k) {
        EXPECT_EQ(shown[k - 1], std::to_string(5 * k) + "%");
        EXPECT_NEAR(fills[k - 1], 0.05f * static_cast<float>(k), 1e-5f);
    }
    for (size_t i = 17; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], "100%");
        EXPECT_FLOAT_EQ(fills[i], 1.0f);
    }
}

TEST_F(SelectionTest, AFailedLoadGivesTheSelectionBackInsteadOfAStuckBar) {
    s.open(w);
    engine::LogCapture log;
    c().PlayLevel();  // nothing registered as MyLevelSelection here
    EXPECT_TRUE(log.contains("Scene 'MyLevelSelection' is not registered"));
    // The panel must be closed again when the load cannot start, since no scene change will come
    // to remove it.
    EXPECT_FALSE(c().uIElements.loadingPanel->activeSelf());
    // The sound of going on starts once for each accepted try, so a count of 2 shows that the
    // failure left nothing behind that blocks another.
    c().PlayLevel();
    EXPECT_EQ(w.starts("next"), 2) << "a second try is allowed";
}

TEST_F(SelectionTest, SoundSettingsSwitchTheSelectionsSources) {
    auto& music = w.source("selection_music", 8.0f);
    c().soundProps.bgMusic = &music;
    s.open(w);
    auto& sounds = c().soundProps;
    const std::vector<engine::AudioSource*> effects = {sounds.defaultBtnSFX, sounds.nextBtnSFX,
                                                       sounds.backBtnSFX, sounds.selectionBtnSFX,
                                                       sounds.purchasingSFX};
    // All four combinations are tried, so a source that follows the wrong setting fails in the two
    // where they differ. The values are written straight to the record, and
    // PlayerSelectionSettings then applies them.
    for (bool sound : {false, true})
        for (bool musicOn : {false, true}) {
            SaveData::Instance().isSound = sound;
            SaveData::Instance().isMusic = musicOn;
            c().PlayerSelectionSettings();
            EXPECT_EQ(music.enabled(), musicOn);
            for (auto* effect : effects)
                EXPECT_EQ(effect->enabled(), sound) << effect->gameObject().name();
        }
}

TEST_F(SelectionTest, TheMenuAppliesItsSettingsChangesToTheSelection) {
    menutest::Menu m(w);
    // This link is how the menu reaches the selection. The selection is never opened in this test,
    // so applying the settings has to work before its first opening too.
    m.menu->playerSelection = s.selection;
    m.open(w);
    m.menu->AdjustSound();
    EXPECT_FALSE(c().soundProps.purchasingSFX->enabled());
    m.menu->AdjustSound();
    EXPECT_TRUE(c().soundProps.purchasingSFX->enabled());
}

TEST_F(SelectionTest, AProgressResetInTheMenuLocksWhatWasBoughtAgain) {
    menutest::Menu m(w);
    m.menu->playerSelection = s.selection;
    SaveData::Instance().Coins = 300;
    m.open(w);
    s.open(w);
    c().ScrollSelect(2);
    c().BuyWithCoins();
    // The rest would show nothing about locking again if the purchase had not gone through, so the
    // test ends here in that case.
    ASSERT_FALSE(record(2).isLocked);

    m.menu->ResetSaveData();
    // The reset empties the list of records and the attached selection then fills it again, one
    // for each character.
    ASSERT_EQ(SaveData::Instance().Players.size(), kRoster.size());
    EXPECT_TRUE(record(2).isLocked);
    // The purchase had cleared this very flag, so the configured lock has to be restored from a
    // value kept apart from the entry's current one.
    EXPECT_TRUE(c().playerProps[2].isLocked);
    EXPECT_TRUE(s.buyOffered());
    EXPECT_EQ(c().uIElements.totalCoins->text, "000");
    EXPECT_EQ(w.saved()["Players"][2]["isLocked"], true);
}

TEST_F(SelectionTest, APanelShownAgainShowsTheProfileAsItIsNow) {
    SaveData::Instance().ProfileName = "ANNA";
    s.open(w);
    // Hiding and showing the panel is all that happens here; open is not called again. The name,
    // avatar and coins are changed in between, so showing the panel has to read the record anew.
    s.panel->setActive(false);
    SaveData::Instance().ProfileName = "ZOË";
    SaveData::Instance().SelectedAvatar = 4;
    SaveData::Instance().Coins = 75;
    s.panel->setActive(true);
    EXPECT_EQ(c().uIElements.profileName->text, "ZOË");
    EXPECT_EQ(c().uIElements.profileImg->sprite, c().playerAvatars[4]);
    EXPECT_EQ(c().uIElements.totalCoins->text, "75");
}

}  // namespace
