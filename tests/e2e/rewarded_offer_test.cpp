// A won race paid again for a watched video, through the results panel's offer, as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

TEST(RewardedOffer, AWatchedVideoOnTheWinPanelPaysTheRaceAgainAndHidesTheOffer) {
    TempFolder data;
    // A player who accepted the consent dialog on an earlier launch: the run starts the ads.
    std::ofstream(data / "preferences.json") << R"({"IsFirsttime": 1})";
    const auto report = data / "report.json";
    const std::string command =
        std::string(TIDESPRINT_EXECUTABLE) + " --headless --seed 4 --data-dir " +
        data.path().string() + " --scene MyGamePlay --script " + TIDESPRINT_E2E +
        "/level1_double_reward.json --report " + report.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(report);
    const Json json = Json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_array() && json.size() == 2u);

    const Json& watching = json[0];
    EXPECT_EQ(watching["SaveData"]["Coins"], 100);  // nothing yet: the video is still playing
    const Json& paid = json[1];
    EXPECT_EQ(paid["SaveData"]["Coins"], 200);
    EXPECT_EQ(paid["texts"]["Canvas/LevelCompletePanel/LevelCompleteCoins"], "200");
    for (const auto& path : paid["active"])
        EXPECT_EQ(path.get<std::string>().find("DoubleRewardOffer"), std::string::npos) << path;
    std::ifstream saved(data / "SavedGame.json");
    EXPECT_EQ(Json::parse(saved, nullptr, false)["Coins"], 200);
}

// The menu as the first scene of a run (consent stored): the ads start before its offer panel
// is enabled, so the panel hears the video end and pays.
TEST(RewardedOffer, AWatchedVideoInTheMenuOpenedFirstPaysItsCoins) {
    TempFolder data;
    std::ofstream(data / "preferences.json") << R"({"IsFirsttime": 1})";
    const auto report = data / "report.json";
    const std::string command =
        std::string(TIDESPRINT_EXECUTABLE) + " --headless --seed 4 --data-dir " +
        data.path().string() + " --scene MyMainMenu --script " + TIDESPRINT_E2E +
        "/menu_free_coins.json --report " + report.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(report);
    const Json json = Json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_array() && json.size() == 2u);
    const int before = json[0]["SaveData"]["Coins"].get<int>();
    EXPECT_EQ(json[1]["SaveData"]["Coins"].get<int>(), before + 500);
    std::ifstream saved(data / "SavedGame.json");
    EXPECT_EQ(Json::parse(saved, nullptr, false)["Coins"].get<int>(), before + 500);
}

}  // namespace
