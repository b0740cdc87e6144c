// The executable run by an automation script, headless, as a tester would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.hpp"

namespace {

// Builds one shell command with a fixed seed, so a repeated run gets the same random start, and
// turns the wait status into the exit code. The result is -1 when the status does not describe a
// normal exit, which cannot be confused with a real code of 0 to 255.
int runGame(const std::string& arguments) {
    const std::string command =
        std::string(TIDESPRINT_EXECUTABLE) + " --headless --seed 3 " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Automation, ScriptRacesWithTheBotAndReportsEverySnapshotUpToTheFailingStep) {
    TempFolder data;
    const auto report = data / "report.json";
    const int code = runGame("--data-dir " + data.path().string() + " --scene TestTrack --script " +
                             std::string(TIDESPRINT_E2E) + "/test_track_autoplay.json --report " +
                             report.string());
    EXPECT_EQ(code, 1);  // the last step names an object that does not exist

    std::ifstream in(report);
    // With exceptions switched off, a missing or malformed report parses to a discarded value
    // instead of throwing, and is_array() below then fails with a readable message.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_array()) << "no report written";
    // Two labelled snapshots plus one entry for the failing step. The count is an ASSERT because
    // the code below indexes entries 0 to 2.
    ASSERT_EQ(json.size(), 3u);
    const auto& before = json[0];
    EXPECT_EQ(before["label"], "before-start");
    EXPECT_EQ(before["scene"], "TestTrack");
    EXPECT_EQ(before["GameManager"]["playTime"], false);
    EXPECT_EQ(before["SaveData"]["LevelsUnlocked"], 1);
    for (const char* member : {"frame", "timeScale", "texts", "active", "events", "log", "runners"})
        EXPECT_TRUE(before.contains(member)) << member;
    ASSERT_EQ(before["runners"].size(), 3u);

    const auto& after = json[1];
    EXPECT_EQ(after["label"], "after-finish");
    EXPECT_GE(after["GameManager"]["winRank"].get<int>(), 1);
    for (const auto& runner : after["runners"]) {
        EXPECT_EQ(runner["isFinished"], true) << runner["path"];
        EXPECT_EQ(runner["deaths"], 0) << runner["path"];
    }
    // The failing step leaves its own entry, whose label carries the path that could not be found.
    EXPECT_NE(json[2]["label"].get<std::string>().find("Canvas/NoSuchButton"), std::string::npos);
}

TEST(Automation, ABrokenScriptIsRefusedBeforeTheGameStarts) {
    TempFolder data;
    data.write("bad.json", R"([ { "jump": 3 } ])");
    EXPECT_NE(
        runGame("--data-dir " + data.path().string() + " --script " + (data / "bad.json").string()),
        0);
}

}  // namespace
