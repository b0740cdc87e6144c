// The analytics funnel over an automation run: a player who looks at the runners twice, goes
// back each time and then goes on is counted at every visit of the menu and of the selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

TEST(MenuFunnel, EachOpeningOfTheSelectionAndEachReturnToTheMenuIsReported) {
    TempFolder data;
    const auto reportFile = data / "report.json";
    const std::string command =
        std::string(TIDESPRINT_EXECUTABLE) + " --headless --seed 4 --data-dir " +
        data.path().string() + " --scene MyMainMenu --script " + TIDESPRINT_E2E +
        "/menu_funnel.json --report " + reportFile.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(reportFile);
    const Json report = Json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_array());

    std::vector<std::string> seen;
    for (const Json& snapshot : report)
        for (const Json& e : snapshot["events"]) seen.push_back(e["name"].get<std::string>());
    const std::vector<std::string> visit{"main_menu_completed", "player_selection_started",
                                         "player_selection_to_main_menu", "main_menu_started"};
    std::vector<std::string> expected{"main_menu_started"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), visit.begin(), visit.end());
    expected.insert(expected.end(),
                    {"main_menu_completed", "player_selection_started",
                     "player_selection_to_level_selection", "level_selection_started"});
    EXPECT_EQ(seen, expected);
}

}  // namespace
