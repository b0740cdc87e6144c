// The level selection opened on its own from a fresh save, as a tester would, through to the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

// Starts the game directly in the level selection, requires exit code 0 and returns the parsed
// report. The exit check is non-fatal because the function returns a value; the caller's ASSERT on
// the array stops a test that got no usable report.
Json run(const TempFolder& data, const std::string& script) {
    const auto report = data / "report.json";
    const std::string command = std::string(TIDESPRINT_EXECUTABLE) +
                                " --headless --seed 4 --data-dir " + data.path().string() +
                                " --scene MyLevelSelection --script " + TIDESPRINT_E2E + "/" +
                                script + " --report " + report.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
    std::ifstream in(report);
    return Json::parse(in, nullptr, false);
}

// Exact comparison with each entry, so a full object path is needed.
bool listed(const Json& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Searches a single snapshot, so a match also tells at which step of the script the event was
// reported.
bool hasEvent(const Json& snapshot, const std::string& name, const std::string& value) {
    for (const auto& e : snapshot["events"])
        if (e["name"] == name && e["param"] == name && e["value"] == value) return true;
    return false;
}

TEST(LevelSelection, AFreshSaveShowsTheGridWithLevelOneOpenThenTheEventsThenTheRace) {
    TempFolder data;
    const Json report = run(data, "level_selection_grid.json");
    // The four snapshots are the grid, the events, the unlock offer and the race, in that order;
    // each is indexed below.
    ASSERT_TRUE(report.is_array() && report.size() == 4u) << report.dump(1).substr(0, 2000);

    const Json& grid = report[0];
    EXPECT_EQ(grid["scene"], "MyLevelSelection");
    EXPECT_TRUE(hasEvent(grid, "level_selection_started", "started"));
    // Every tile has to be active, locked or not, while the number text may exist on the first
    // alone. For i = 3 the path ends in Level3, which must be listed, and Level3/Number must be
    // absent from the texts.
    for (int i = 1; i <= 10; ++i) {
        const std::string tile = "Canvas/NormalLevelPanel/Grid/Page1/Level" + std::to_string(i);
        EXPECT_TRUE(listed(grid["active"], tile)) << tile;
        // Locked levels hide their numbers.
        EXPECT_EQ(grid["texts"].contains(tile + "/Number"), i == 1) << tile;
    }
    EXPECT_EQ(grid["texts"]["Canvas/NormalLevelPanel/Grid/Page1/Level1/Number"], "1");
    // Texts are compared as strings, so the padding is part of what is checked: "0" would fail
    // here.
    EXPECT_EQ(grid["texts"]["Canvas/CoinsBar/CoinsText"], "000");
    EXPECT_TRUE(listed(grid["active"], "Canvas/NormalLevelPanel/PlayButton"));
    EXPECT_FALSE(listed(grid["active"], "Canvas/SpecialLevelPanel"));
    EXPECT_EQ(grid["SaveData"]["EventsUnlocked"], 1);  // the free first event

    const Json& events = report[1];
    EXPECT_TRUE(listed(events["active"], "Canvas/SpecialLevelPanel/Grid/Event1"));
    // An unlocked event shows its card without a price holder, whereas the second event, still
    // locked, carries its price of 1200.
    EXPECT_FALSE(listed(events["active"], "Canvas/SpecialLevelPanel/Grid/Event1/PriceHolder"));
    EXPECT_EQ(events["texts"]["Canvas/SpecialLevelPanel/Grid/Event2/PriceHolder/PriceTag/Price"],
              "1200");
    EXPECT_FALSE(listed(events["active"], "Canvas/NormalLevelPanel"));

    // A tap on the middle of a locked card, away from its price, offers the next event in line.
    const Json& unlock = report[2];
    EXPECT_TRUE(listed(unlock["active"], "Canvas/UnlockPanel"));
    // The same 1200 as on the card of Event2, which ties the offer to the next locked event.
    EXPECT_EQ(unlock["texts"]["Canvas/UnlockPanel/Contents/BuyWithCoins/Price"], "1200");

    const Json& race = report[3];
    // One run crosses from one scene to another, so the snapshot's scene name proves that the race
    // was really reached.
    EXPECT_EQ(race["scene"], "MyGamePlay");
    EXPECT_EQ(race["GameManager"]["selectedLevel"], 0);
    EXPECT_TRUE(hasEvent(race, "level_selection_completed", "completed"));
    std::ifstream saved(data / "SavedGame.json");
    // Still 1 in the file: having had the unlock offer on screen must not count as buying the
    // event.
    EXPECT_EQ(Json::parse(saved, nullptr, false)["EventsUnlocked"], 1);
}

}  // namespace
