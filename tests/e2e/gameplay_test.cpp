// The gameplay scene played through automation scripts from a fresh save, as a tester would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

// Each test starts from a new temporary folder, runs the game once as a separate headless process
// with a fixed seed, and checks the JSON it leaves behind. The script name picks what is played,
// and the report comes back as an array of snapshots that the tests index in order. Event checks
// search every snapshot, while the save checks read the file on disk once the process has ended.
// So play() has to come before savedFile(), on the same folder.
Json play(const TempFolder& data, const std::string& script, int expectedExit = 0) {
    const auto report = data / "report.json";
    const std::string command = std::string(TIDESPRINT_EXECUTABLE) +
                                " --headless --seed 4 --data-dir " + data.path().string() +
                                " --scene MyGamePlay --script " + TIDESPRINT_E2E + "/" + script +
                                " --report " + report.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // The status from std::system is a wait status: a run killed by a signal has no exit code, so
    // WIFEXITED is tested first. EXPECT does not stop here, so the report is still read after a
    // wrong exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expectedExit) << script;
    std::ifstream in(report);
    // With exceptions off, a missing or malformed report parses to a discarded value. is_array()
    // is false for it, so the callers' size assertions fail before anything is indexed.
    return Json::parse(in, nullptr, false);
}

// An event matches only if its param repeats its name and its value is the one given.
bool hasEvent(const Json& snapshots, const std::string& name, const std::string& value) {
    for (const auto& s : snapshots)
        for (const auto& e : s["events"])
            if (e["name"] == name && e["param"] == name && e["value"] == value) return true;
    return false;
}

Json savedFile(const TempFolder& data) {
    std::ifstream in(data / "SavedGame.json");
    return Json::parse(in, nullptr, false);
}

TEST(Gameplay, AFreshSaveWinsLevelOneWithThePerfectBot) {
    TempFolder data;
    const Json report = play(data, "level1_perfect_win.json");
    ASSERT_TRUE(report.is_array() && report.size() == 1u);
    const Json& s = report[0];
    EXPECT_EQ(s["GameManager"]["winRank"], 1);
    EXPECT_EQ(s["SaveData"]["LevelsUnlocked"], 2);
    EXPECT_EQ(s["SaveData"]["Coins"], 100);
    EXPECT_EQ(s["texts"]["Canvas/LevelCompletePanel/LevelCompleteCoins"], "100");
    EXPECT_TRUE(hasEvent(report, "gameplay_1_started", "started"));
    EXPECT_TRUE(hasEvent(report, "gameplay_1_completed", "started"));
    const Json file = savedFile(data);
    EXPECT_EQ(file["LevelsUnlocked"], 2);
    EXPECT_EQ(file["Coins"], 100);
}

TEST(Gameplay, ABadRunLosesAndPaysTheLoseRewardWhichTheQuitSaves) {
    TempFolder data;
    const Json report = play(data, "level1_bad_loss.json");
    ASSERT_TRUE(report.is_array() && report.size() == 1u);
    const Json& s = report[0];
    // Only a place behind first is required, not an exact rank.
    EXPECT_GT(s["GameManager"]["winRank"].get<int>(), 1);
    EXPECT_EQ(s["SaveData"]["LevelsUnlocked"], 1);
    EXPECT_EQ(s["SaveData"]["Coins"], 25);  // in memory
    // Paid after the race's save, it is still unsaved when the run ends: the quit writes it.
    EXPECT_EQ(savedFile(data)["Coins"], 25);
    EXPECT_TRUE(hasEvent(report, "gameplay_1_failed", "completed"));
    const auto& runners = s["runners"];
    // The player is looked up by path, so the order of the runners in the report does not matter.
    const auto player = std::find_if(runners.begin(), runners.end(),
                                     [](const Json& r) { return r["path"] == "Player"; });
    ASSERT_NE(player, runners.end());
    EXPECT_GE((*player)["deaths"].get<int>(), 1);
}

TEST(Gameplay, PauseStopsTheClockRetryKeepsTheLevelNextGoesOn) {
    TempFolder data;
    const Json report = play(data, "pause_retry_next.json");
    // Guards the indexes 0 to 5 used below; on failure the first 2000 characters of the report are
    // printed.
    ASSERT_TRUE(report.is_array() && report.size() == 6u) << report.dump(1).substr(0, 2000);
    auto active = [](const Json& s, const std::string& path) {
        const auto& list = s["active"];
        return std::find(list.begin(), list.end(), path) != list.end();
    };
    const Json& paused = report[0];
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_TRUE(active(paused, "Canvas/PausePanel"));
    const Json& still = report[1];
    EXPECT_EQ(still["texts"]["Canvas/HUD/TimeText"],
              paused["texts"]["Canvas/HUD/TimeText"]);  // the clock held
    const Json& resumed = report[2];
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_FALSE(active(resumed, "Canvas/PausePanel"));
    EXPECT_EQ(report[3]["GameManager"]["winRank"], 1);
    const Json& retried = report[4];
    EXPECT_EQ(retried["GameManager"]["isRestart"], true);
    EXPECT_EQ(retried["texts"]["Canvas/HUD/LevelText"], "1");
    // The search covers all six snapshots, so this shows that the event was reported, not in which
    // snapshot.
    EXPECT_TRUE(hasEvent(report, "gameplay_to_replay_level", "completed"));
    const Json& next = report[5];
    EXPECT_EQ(next["GameManager"]["isRestart"], false);
    EXPECT_EQ(next["texts"]["Canvas/HUD/LevelText"], "2");
    EXPECT_TRUE(hasEvent(report, "gameplay_to_next_level", "completed"));
}

}  // namespace
