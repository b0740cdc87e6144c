// The whole game from a first launch on an empty data folder, as a player goes through it:
// consent, splash, a profile, the daily reward, the store, a coin video, buying and choosing a
// runner, the level selection, two races won, and back to the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

// Plays the whole script once and lets every test below examine the result. The tests read the
// shared snapshots and files without changing them, so they can run in any order or alone.
class WholeGame : public ::testing::Test {
protected:
    // gtest calls this once before the first test of the suite. Failures are not asserted here:
    // the exit state is kept in exitedCleanly and a bad report leaves the map empty, for the tests
    // to notice.
    static void SetUpTestSuite() {
        // Held through a static pointer so that the folder lasts from the run until the last test,
        // as file() still reads from it.
        data = new TempFolder;
        const auto reportFile = *data / "report.json";
        // No --scene: the game starts where a player's does.
        const std::string command = std::string(TIDESPRINT_EXECUTABLE) +
                                    " --headless --seed 4 --data-dir " + data->path().string() +
                                    " --script " + TIDESPRINT_E2E + "/whole_game.json --report " +
                                    reportFile.string() + " 2>/dev/null";
        const int status = std::system(command.c_str());
        exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::ifstream in(reportFile);
        const Json report = Json::parse(in, nullptr, false);
        // Snapshots are filed under their label, so labels in the script must be unique: a
        // repeated one would replace the earlier snapshot. A discarded parse is no array and adds
        // nothing.
        if (report.is_array())
            for (const Json& s : report) snapshots[s["label"]] = s;
    }
    // Runs once after the last test. No test may use the folder or a reference from at() beyond
    // this point.
    static void TearDownTestSuite() {
        delete data;
        snapshots.clear();
    }

    // Returns a reference into the map, or to one static null value when the label is unknown, so
    // the lookup neither copies a snapshot nor adds an empty one as operator[] would.
    static const Json& at(const std::string& label) {
        static const Json none;
        auto it = snapshots.find(label);
        return it == snapshots.end() ? none : it->second;
    }
    // Reads and parses the file afresh on each call; a file that is missing or malformed gives a
    // discarded value, not an exception.
    static Json file(const std::string& name) {
        std::ifstream in(*data / name);
        return Json::parse(in, nullptr, false);
    }

    static inline TempFolder* data = nullptr;
    static inline bool exitedCleanly = false;
    static inline std::map<std::string, Json> snapshots;
};

TEST_F(WholeGame, RunsToTheEndOfTheScript) {
    EXPECT_TRUE(exitedCleanly);
    EXPECT_EQ(at("back-in-menu")["scene"], "MyMainMenu");
}

// Pairs each label with the scene it must be in and one object that must be active, which catches
// a screen that was skipped or opened in the wrong scene.
TEST_F(WholeGame, EachScreenComesInTurn) {
    struct Case {
        const char* label;
        const char* scene;
        const char* panel;  // shown then
    };
    for (const Case& c :
         {Case{"consent", "MyConsent", "Canvas/Consent/Dialog"},
          Case{"splash", "MySplashScreen", "Canvas"},
          Case{"profile", "MyMainMenu", "Canvas/ProfilePanel"},
          Case{"daily-reward", "MyMainMenu", "Canvas/DailyRewards/RewardsCanvas"},
          Case{"store", "MyMainMenu", "Canvas/CoinStore"},
          Case{"locked-character", "MyMainMenu", "Canvas/CharacterPanel/BuyButton"},
          Case{"level-selection", "MyLevelSelection", "Canvas/NormalLevelPanel/PlayButton"},
          Case{"instruction", "MyGamePlay", "Canvas/InstructionPanel"},
          Case{"level-1-won", "MyGamePlay", "Canvas/LevelCompletePanel/NextButton"},
          Case{"level-2-won", "MyGamePlay", "Canvas/LevelCompletePanel/MenuButton"},
          Case{"back-in-menu", "MyMainMenu", "Canvas/MenuPanel"}}) {
        const Json& s = at(c.label);
        // Catches the null value that at() gives for an unknown label before its fields are used;
        // the label is printed to tell which step is missing.
        ASSERT_TRUE(s.is_object()) << "no snapshot " << c.label;
        EXPECT_EQ(s["scene"], c.scene) << c.label;
        const auto& active = s["active"];
        EXPECT_NE(std::find(active.begin(), active.end(), c.panel), active.end())
            << c.label << ": " << c.panel;
    }
}

TEST_F(WholeGame, TheFirstInterstitialWaitsUntilTwoRacesAreBehindThePlayer) {
    for (const char* label : {"consent", "splash", "profile", "daily-reward", "main-menu", "store",
                              "coin-video", "locked-character", "level-selection", "instruction",
                              "level-1-won", "level-2-won", "back-in-menu"}) {
        const auto& active = at(label)["active"];
        // The advert has to be absent in the first twelve snapshots and present in the last, so a
        // single comparison covers both an advert that comes too early and one that does not come.
        const bool up = std::find(active.begin(), active.end(), "AdService/AdCanvas/FullScreen") !=
                        active.end();
        EXPECT_EQ(up, std::string(label) == "back-in-menu") << label;
    }
}

// The balance runs 0, 0 + 50 = 50, 50 + 500 = 550, 550 - 500 = 50, then 50 + 100 = 150 and 150 +
// 120 = 270. Changing one reward or price shifts every later figure in the table.
TEST_F(WholeGame, CoinsFollowEveryRewardAndPurchase) {
    struct Case {
        const char* label;
        int coins;
    };
    // 50 from day one of the calendar, 500 for the video, 500 for the third runner, then the
    // first two levels' win rewards.
    for (const Case& c :
         {Case{"profile", 0}, Case{"main-menu", 50}, Case{"coins-paid", 550}, Case{"bought", 50},
          Case{"level-1-won", 150}, Case{"level-2-won", 270}, Case{"back-in-menu", 270}})
        EXPECT_EQ(at(c.label)["SaveData"]["Coins"], c.coins) << c.label;
    // The menu's label has to agree with the saved balance, not just the data behind it.
    EXPECT_EQ(at("back-in-menu")["texts"]["Canvas/MenuPanel/CoinBar/Coins"], "270");
}

TEST_F(WholeGame, TheChosenRunnerRacesInItsSkinAndShowsOnTheResults) {
    // The index 2 chosen here is the one that returns in skin2.png and avatar2.png below.
    EXPECT_EQ(at("level-selection")["GameManager"]["selectedTexture"], 2);
    for (const char* label : {"level-1-won", "level-2-won"}) {
        const Json& s = at(label);
        // Stays empty if no runner has the path "Player", and the comparison below then fails
        // rather than being skipped.
        std::string playerSkin;
        for (const Json& r : s["runners"])
            if (r["path"] == "Player") playerSkin = r["skin"];
        EXPECT_EQ(playerSkin, "textures/skins/skin2.png") << label;
        EXPECT_EQ(s["pictures"]["Canvas/StatsPanel/FirstAvatar"], "textures/avatars/avatar2.png")
            << label;
    }
}

// Reads the files after the process has ended, so these values had to be written out and not
// merely held in memory.
TEST_F(WholeGame, TheFilesHoldTheSessionAtItsEnd) {
    const Json saved = file("SavedGame.json");
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["ProfileName"], "ANNA");
    EXPECT_EQ(saved["ProfileCreated"], true);
    EXPECT_EQ(saved["SelectedAvatar"], 2);
    EXPECT_EQ(saved["LevelsUnlocked"], 3);
    EXPECT_EQ(saved["Coins"], 270);
    // Fatal, as the loop below indexes six entries.
    ASSERT_EQ(saved["Players"].size(), 6u);
    // Entries 0 to 2 are open and 3 to 5 locked. The third runner, bought during the session, is
    // entry 2.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(saved["Players"][i]["isLocked"], i > 2) << i;

    const Json preferences = file("preferences.json");
    EXPECT_EQ(preferences["IsFirsttime"], 1);
    EXPECT_EQ(preferences["MY_REWARD_KEY"], 50);
    EXPECT_EQ(preferences["DailyRewards.lastReward"], 1);
}

// Joins the events of all snapshots into one list and compares it whole, so a missing, additional
// or misplaced event fails. The labels are written out because the map sorts by name and would put
// back-in-menu first. A new snapshot in the script needs its label here too.
TEST_F(WholeGame, AnalyticsEventsComeInTheOrderOfThePlayersWay) {
    std::vector<std::string> seen;
    // Snapshots are kept by label; walk them in the order of the script.
    for (const char* label :
         {"consent", "splash", "profile", "daily-reward", "main-menu", "store", "coin-video",
          "coins-paid", "locked-character", "bought", "level-selection", "instruction",
          "level-1-won", "level-2-won", "back-in-menu"})
        for (const Json& e : at(label)["events"]) {
            // As name and parameter are equal, "name=value" in the list below loses nothing.
            EXPECT_EQ(e["name"], e["param"]);
            seen.push_back(e["name"].get<std::string>() + "=" + e["value"].get<std::string>());
        }
    // main_menu_started stands at both ends, since the player begins in the menu and returns to
    // it. The values are exact strings: gameplay_1_completed comes with "started".
    const std::vector<std::string> expected{
        "main_menu_started=started",        "store_opened=started",
        "store_closed=completed",           "main_menu_completed=completed",
        "player_selection_started=started", "player_selection_to_level_selection=completed",
        "level_selection_started=started",  "level_selection_completed=completed",
        "gameplay_1_started=started",       "gameplay_1_completed=started",
        "gameplay_to_next_level=completed", "gameplay_2_started=started",
        "gameplay_2_completed=started",     "gameplay_to_main_menu=completed",
        "main_menu_started=started",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
