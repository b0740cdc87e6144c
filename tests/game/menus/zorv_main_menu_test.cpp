// The main menu's rules, on a menu built in code over a temp data folder.
#include "game/menus/zorv_main_menu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/io/url_opener.hpp"
#include "game/ui/bg_sound_controller.hpp"
#include "menu_fixture.hpp"
#include "sdk/ads/ad_service.hpp"

namespace {

using menutest::Menu;
using menutest::MenuWorld;

// Builds a record that opens on the menu, because ProfileCreated is set. It touches neither the
// live record nor the file, so a test must pass it to w.writeSave before m.open. The avatar index
// is taken as given, which lets a test store one outside the list.
SaveData withProfile(const std::string& name, int avatar) {
    SaveData record;
    record.ProfileName = name;
    record.ProfileCreated = true;
    record.SelectedAvatar = avatar;
    return record;
}

class MainMenuTest : public ::testing::Test {
protected:
    // Must stay above m: members are built in the order declared, and m is built from w. They are
    // destroyed in reverse, so the menu goes before its world.
    MenuWorld w;
    Menu m{w};
};

// With zero coins the opening shows "000", while UpdateStatus writes the plain number, "0".
// GetCoins then adds 500 and saves, so the label and the file agree.
TEST_F(MainMenuTest, CoinsShowTripleZeroOnlyAtStartAndTheVideoRewardReachesTheFile) {
    m.open(w);
    EXPECT_EQ(m.menu->menu_UI.totalCoins->text, "000");
    m.menu->UpdateStatus();
    EXPECT_EQ(m.menu->menu_UI.totalCoins->text, "0");
    m.menu->GetCoins();
    EXPECT_EQ(m.menu->menu_UI.totalCoins->text, "500");
    EXPECT_EQ(w.saved()["Coins"], 500);
}

TEST_F(MainMenuTest, CoinsPaidByAnotherPanelShowOnTheNextFrame) {
    m.open(w);
    // The record is changed directly, with no call to the menu and no save, so the new text can
    // come only from what the menu does in a frame.
    SaveData::Instance().Coins = 120;  // as the store or the daily reward pays
    w.frames(1);
    EXPECT_EQ(m.menu->menu_UI.totalCoins->text, "120");
}

TEST_F(MainMenuTest, AFirstStartOpensOnTheProfileAndConfirmingFollowsTheNameRules) {
    m.open(w);
    EXPECT_TRUE(m.menu->menu_UI.profilePanel->activeSelf());
    EXPECT_FALSE(m.menu->menu_UI.menuPanel->activeSelf());

    // The text as typed, and the name expected in the record, the file and the label alike. Spaces
    // at the ends go and letters become capitals, "ë" included, so "  zoë " gives "ZOË". Three
    // spaces count as empty and keep "ANNA".
    struct Case {
        const char* typed;
        const char* stored;
    };
    // In this order: the first empty confirm names a new profile, a later one keeps the name.
    for (const Case c : {Case{"", "My Player"}, Case{"anna", "ANNA"}, Case{"", "ANNA"},
                         Case{"   ", "ANNA"}, Case{"  zoë ", "ZOË"}}) {
        // Confirming closes the panel. Without showing it again, the last check would pass from
        // the second case on even if CreateProfile left the panel alone.
        m.menu->menu_UI.profilePanel->setActive(true);
        m.type(c.typed);
        m.menu->CreateProfile();
        EXPECT_EQ(SaveData::Instance().ProfileName, c.stored) << "typed '" << c.typed << "'";
        EXPECT_EQ(w.saved()["ProfileName"], c.stored) << "typed '" << c.typed << "'";
        EXPECT_EQ(w.saved()["ProfileCreated"], true);
        EXPECT_EQ(m.menu->menu_UI.profileName->text, c.stored);
        EXPECT_FALSE(m.menu->menu_UI.profilePanel->activeSelf());
    }
}

TEST_F(MainMenuTest, AProfileOpensOnTheMenuWithItsNameAndAvatarAndTheDialoguesClosed) {
    w.writeSave(withProfile("ANNA", 3));
    // Opened beforehand, so that finding it closed below shows that the opening closes it.
    m.menu->menu_UI.HelpScreen->setActive(true);
    m.open(w);
    const auto& ui = m.menu->menu_UI;
    EXPECT_TRUE(ui.menuPanel->activeSelf());
    EXPECT_FALSE(ui.profilePanel->activeSelf());
    EXPECT_FALSE(ui.HelpScreen->activeSelf());
    EXPECT_FALSE(ui.ExitDialogue->activeSelf());
    EXPECT_EQ(ui.profileName->text, "ANNA");
    EXPECT_EQ(ui.profileImg->sprite, m.avatars[3]);
    EXPECT_EQ(ui.ReplaceableAvatar->sprite, m.avatars[3]);
}

TEST_F(MainMenuTest, AnAvatarChosenWithoutConfirmingReachesTheFileWithTheNextSave) {
    w.writeSave(withProfile("ANNA", 0));
    m.open(w);
    m.menu->ShowProfile();
    m.menu->SelectAvatar(4);
    EXPECT_EQ(m.menu->menu_UI.profileImg->sprite, m.avatars[4]);
    // SelectAvatar changes the picture and the record in memory but does not save, so the file
    // still holds 0.
    EXPECT_EQ(w.saved()["SelectedAvatar"], 0);
    // Any operation that saves would do here: it writes the whole record, so avatar 4 goes out
    // along with the vibration setting.
    m.menu->AdjustVibration();
    EXPECT_EQ(w.saved()["SelectedAvatar"], 4);
}

TEST_F(MainMenuTest, AnAvatarIndexOutsideTheListIsClampedWithAWarning) {
    w.writeSave(withProfile("ANNA", 42));
    // The capture has to exist before the opening, which is when the stored index is checked and
    // the warning logged.
    engine::LogCapture log;
    m.open(w);
    EXPECT_EQ(m.menu->menu_UI.profileImg->sprite, m.avatars[5]);
    EXPECT_TRUE(log.contains("Avatar 42 does not exist; using 5"));
    // The lower end: -3 becomes 0, just as 42 became 5, the last index. The record is corrected
    // too, not just the picture.
    m.menu->SelectAvatar(-3);
    EXPECT_EQ(m.menu->menu_UI.ReplaceableAvatar->sprite, m.avatars[0]);
    EXPECT_EQ(SaveData::Instance().SelectedAvatar, 0);
}

TEST_F(MainMenuTest, EachSettingsOperationSavesItsValueAndKeepsTheIndicatorsInStep) {
    m.open(w);
    // A reference to the live record, so the checks in the loop read the values as they are after
    // the operation.
    const SaveData& save = SaveData::Instance();
    const auto& s = m.menu->settingsProps;
    struct Case {
        const char* name;
        std::function<void()> operation;
        const char* member;
        bool value;
    };
    // The rows share one menu and their effects add up. AdjustSound appears twice to go off and on
    // again, while music stays off from its row to the end. Reordering the rows can change the
    // expected values.
    const Case cases[] = {
        {"AdjustSound", [&] { m.menu->AdjustSound(); }, "isSound", false},
        {"AdjustSound", [&] { m.menu->AdjustSound(); }, "isSound", true},
        {"AdjustMusic", [&] { m.menu->AdjustMusic(); }, "isMusic", false},
        {"AdjustVibration", [&] { m.menu->AdjustVibration(); }, "isVibration", false},
        {"LeftControls", [&] { m.menu->LeftControls(); }, "isRightControls", false},
        {"RightControls", [&] { m.menu->RightControls(); }, "isRightControls", true},
    };
    for (const Case& c : cases) {
        // With the old file gone, a file found after the operation must have been written by it.
        std::filesystem::remove(w.saveFile());
        c.operation();
        // An ASSERT, because the next line reads the file and needs it to exist.
        ASSERT_TRUE(std::filesystem::exists(w.saveFile())) << c.name << " did not save";
        EXPECT_EQ(w.saved()[c.member], c.value) << c.name;

        // All indicators are compared after each row, not just the pair that changed, so an
        // operation that disturbs another setting's display fails here under its own name.
        EXPECT_EQ(s.soundOn->activeSelf(), save.isSound) << c.name;
        EXPECT_EQ(s.soundOff->activeSelf(), !save.isSound) << c.name;
        EXPECT_EQ(m.menu->defaultBtn_SFX->enabled(), save.isSound) << c.name;
        EXPECT_EQ(m.menu->playBtn_SFX->enabled(), save.isSound) << c.name;
        EXPECT_EQ(s.musicOn->activeSelf(), save.isMusic) << c.name;
        EXPECT_EQ(s.musicOff->activeSelf(), !save.isMusic) << c.name;
        EXPECT_EQ(s.vibrationOn->activeSelf(), save.isVibration) << c.name;
        EXPECT_EQ(s.vibrationOff->activeSelf(), !save.isVibration) << c.name;
        // One value drives four objects: with right controls on, rightControlOn and leftControlOff
        // are active and the other two are not.
        EXPECT_EQ(s.rightControlOn->activeSelf(), save.isRightControls) << c.name;
        EXPECT_EQ(s.rightControlOff->activeSelf(), !save.isRightControls) << c.name;
        EXPECT_EQ(s.leftControlOn->activeSelf(), !save.isRightControls) << c.name;
        EXPECT_EQ(s.leftControlOff->activeSelf(), save.isRightControls) << c.name;
    }
}

TEST_F(MainMenuTest, EveryOpeningWritesTheWholeRecord) {
    // A file from an older build, with members missing: the opening writes every one of them.
    writeText(w.saveFile(), R"({ "Coins": 5, "ProfileCreated": true, "ProfileName": "ANNA" })");
    m.open(w);
    const auto file = w.saved();
    // The number of members in a full record. Adding or removing a saved member means changing it.
    EXPECT_EQ(file.size(), 12u);
    EXPECT_EQ(file["Coins"], 5);
    EXPECT_EQ(file["isMusic"], true);
    // Checks just the length of the stored text, not its content.
    EXPECT_EQ(file["hashOfSaveData"].get<std::string>().size(), 64u);
}

TEST_F(MainMenuTest, MusicOffAndOnAgainRestartsTheMenuMusic) {
    m.open(w);
    EXPECT_TRUE(m.menu->bgMusic->isPlaying());
    EXPECT_EQ(w.starts("music"), 1);
    m.menu->AdjustMusic();
    // Switching music off disables the source, which also ends playback. Enabling it again is
    // therefore not enough: the menu has to start the clip anew, which brings the count from 1 to
    // 2.
    EXPECT_FALSE(m.menu->bgMusic->enabled());
    EXPECT_FALSE(m.menu->bgMusic->isPlaying());
    m.menu->AdjustMusic();
    EXPECT_TRUE(m.menu->bgMusic->isPlaying());
    EXPECT_EQ(w.starts("music"), 2);
    // Changing another setting leaves the playing music alone.
    m.menu->AdjustSound();
    EXPECT_EQ(w.starts("music"), 2);
}

TEST_F(MainMenuTest, AnOpeningWithTheMusicAlreadyPlayingDoesNotRestartIt) {
    m.menu->bgMusic->setEnabled(true);
    // This is the one start counted below. A second would mean that the opening began the track
    // again.
    m.menu->bgMusic->play();
    m.open(w);
    EXPECT_EQ(w.starts("music"), 1);
    EXPECT_TRUE(m.menu->bgMusic->isPlaying());
}

TEST_F(MainMenuTest, MusicCarriedOverFromTheSplashGivesWayToTheMenusOwn) {
    engine::GameObject& kept = w.object("SplashMusic");
    kept.addComponent<game::BgSoundController>();
    auto& carried = kept.addComponent<engine::AudioSource>();
    // A clip other than the menu's own. That difference decides the outcome: the carried source is
    // stopped and the menu's plays.
    carried.clip = engine::AudioClip::make("splash_music", 8.0f);
    carried.play();
    m.open(w);
    EXPECT_FALSE(carried.isPlaying());
    EXPECT_TRUE(m.menu->bgMusic->isPlaying());
    // The music setting now rules the only music there is.
    m.menu->AdjustMusic();
    EXPECT_FALSE(carried.isPlaying());
    EXPECT_FALSE(m.menu->bgMusic->isPlaying());
}

TEST_F(MainMenuTest, TheSameTrackCarriedOverPlaysOnAsTheMenusOwn) {
    engine::GameObject& kept = w.object("SplashMusic");
    kept.addComponent<game::BgSoundController>();
    auto& carried = kept.addComponent<engine::AudioSource>();
    // The same clip this time, so the carried source is the one that plays on.
    carried.clip = m.menu->bgMusic->clip;
    carried.play();
    // Taken before the opening, so that the check below still looks at the menu's original source
    // whatever bgMusic points to by then.
    engine::AudioSource* own = m.menu->bgMusic;
    m.open(w);
    EXPECT_TRUE(carried.isPlaying());
    EXPECT_FALSE(own->isPlaying());
    EXPECT_EQ(w.starts("music"), 1) << "the track started again";
    m.menu->AdjustMusic();  // the setting rules the carried music
    EXPECT_FALSE(carried.isPlaying());
}

TEST_F(MainMenuTest, WithoutMusicOfItsOwnTheMenuLetsTheCarriedMusicPlayOn) {
    engine::GameObject& kept = w.object("SplashMusic");
    kept.addComponent<game::BgSoundController>();
    auto& carried = kept.addComponent<engine::AudioSource>();
    carried.clip = engine::AudioClip::make("splash_music", 8.0f);
    carried.play();
    // A menu without a source is a valid setup: the opening must cope with null and leave the
    // carried music alone.
    m.menu->bgMusic = nullptr;
    m.open(w);
    EXPECT_TRUE(carried.isPlaying());
}

TEST_F(MainMenuTest, ResetGivesANewGameOnFileAndOnScreen) {
    // Each value set here differs from that of a new game, such as 900 coins against 0 and level 4
    // against 1, so the checks after the reset cannot pass on values left as they were.
    SaveData played = withProfile("ANNA", 2);
    played.Coins = 900;
    played.LevelsUnlocked = 4;
    played.isSound = played.isMusic = played.isVibration = played.isRightControls = false;
    played.Players = {{"BLAZE", 70, 60, 50, false}};
    w.writeSave(played);
    m.open(w);
    // Leaves text in the input field, which the reset must clear as well as the stored name.
    m.type("ANNA");
    engine::LogCapture log;
    m.menu->ResetSaveData();

    const auto file = w.saved();
    EXPECT_EQ(file["LevelsUnlocked"], 1);
    EXPECT_EQ(file["Coins"], 0);
    EXPECT_EQ(file["ProfileCreated"], false);
    EXPECT_EQ(file["ProfileName"], "");
    EXPECT_EQ(file["SelectedAvatar"], 0);
    for (const char* setting : {"isSound", "isMusic", "isVibration", "isRightControls"})
        EXPECT_EQ(file[setting], true) << setting;
    EXPECT_TRUE(file["Players"].empty());
    EXPECT_TRUE(log.contains("New Game Creation Successful --> "));

    const auto& ui = m.menu->menu_UI;
    // "000" as on a first opening, not the "0" that UpdateStatus writes.
    EXPECT_EQ(ui.totalCoins->text, "000");
    EXPECT_TRUE(ui.profilePanel->activeSelf());
    EXPECT_EQ(ui.profileName->text, "");
    EXPECT_EQ(ui.profileImg->sprite, m.avatars[0]);
    EXPECT_EQ(m.field->text(), "");
    EXPECT_TRUE(m.menu->settingsProps.soundOn->activeSelf());
    // The played record had music off, so the reset must start the music as well as restore the
    // setting.
    EXPECT_TRUE(m.menu->bgMusic->isPlaying());
}

TEST_F(MainMenuTest, LinksOpenThroughTheAdServiceOnlyWhenItRuns) {
    engine::setUrlOpener(engine::recordingUrlOpener());
    m.open(w);
    engine::LogCapture log;
    m.menu->RateUs();
    m.menu->MoreFunBtn();
    EXPECT_FALSE(log.contains("Open link"));
    // One warning for each of the two buttons, and no link opened, while the service is not
    // running.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.contains("Medrix Ads Instance Not Found !"));

    const sdk::AdService& ads = sdk::AdService::start(w.runtime.world, true);
    // Drops the messages of the first half, so that the links found below come from the calls that
    // follow.
    log.clear();
    m.menu->RateUs();
    m.menu->MoreFunBtn();
    for (const std::string& link : {ads.rateUsLink(), ads.moreAppsLink()}) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(link.rfind("https://play.google.com/store/apps/", 0), 0u)
            << link;  // a store page
        EXPECT_TRUE(log.contains("Open link: " + link)) << link;
    }
    // The opener is shared by the whole process and would stay in place for later tests. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached; a
    // failing ASSERT would skip it.
    engine::setUrlOpener(nullptr);
}

TEST_F(MainMenuTest, ExitAsksTheAppToQuit) {
    m.open(w);
    // Rules out that the opening itself asks to quit, so the request seen below comes from Exit.
    EXPECT_FALSE(w.runtime.world.quitRequested());
    m.menu->Exit();
    EXPECT_TRUE(w.runtime.world.quitRequested());
}

}  // namespace
