// BACK in the level selection returns to the character selection it came from: the menu scene
// opens on that panel, with the menu and its small panels out of the way until the player goes
// back once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

bool listed(const Json& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int count(const Json& report, const std::string& name) {
    int n = 0;
    for (const Json& snapshot : report)
        for (const Json& e : snapshot["events"]) n += e["name"] == name;
    return n;
}

TEST(LevelSelectionBack, LandsOnTheCharacterSelectionAndReportsItOnce) {
    TempFolder data;
    const auto reportFile = data / "report.json";
    const std::string command =
        std::string(TIDESPRINT_EXECUTABLE) + " --headless --seed 4 --data-dir " +
        data.path().string() + " --scene MyMainMenu --script " + TIDESPRINT_E2E +
        "/level_selection_back.json --report " + reportFile.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(reportFile);
    const Json report = Json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_array() && report.size() == 3u) << report.dump(1).substr(0, 2000);

    const Json& selection = report[1];
    EXPECT_EQ(selection["scene"], "MyPlayerSelection");
    const Json& active = selection["active"];
    EXPECT_TRUE(listed(active, "Canvas/CharacterPanel"));
    EXPECT_TRUE(listed(active, "Canvas/CharacterPanel/NextButton"));
    for (const char* hidden : {"Canvas/MenuPanel", "Canvas/ProfilePanel", "Canvas/OfferPanel",
                               "Canvas/TimedGift", "Canvas/CrossPromotion", "Canvas/DailyRewards"})
        EXPECT_FALSE(listed(active, hidden)) << hidden;
    EXPECT_EQ(count(report, "level_selection_to_player_selection"), 1);

    // Back once more: the menu as the selection's own BACK leaves it.
    const Json& menu = report[2];
    EXPECT_TRUE(listed(menu["active"], "Canvas/MenuPanel"));
    EXPECT_TRUE(listed(menu["active"], "Canvas/OfferPanel"));
    EXPECT_FALSE(listed(menu["active"], "Canvas/CharacterPanel"));
}

}  // namespace
