// The main menu's timed gift opened through an automation run, as a player would: ready on a
// first visit, it pays once, then counts down to the next one an hour later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/daily_reward_claimed.hpp"
#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

TEST(TimedGift, OpensOnceWhenReadyThenCountsDownTheHourAndReportsItsPulse) {
    TempFolder data;
    data.write("SavedGame.json", R"({ "ProfileName": "ANNA", "ProfileCreated": true })");
    data.write("preferences.json", dailyRewardClaimedToday());  // the daily panel stays shut
    const auto report = data / "report.json";
    const std::string command = std::string(TIDESPRINT_EXECUTABLE) +
                                " --headless --seed 2 --data-dir " + data.path().string() +
                                " --scene MyMainMenu --script " + TIDESPRINT_E2E +
                                "/timed_gift.json --report " + report.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the script failed; see " << report;
    std::ifstream in(report);
    const Json json = Json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_array() && json.size() == 3u);
    const std::string gift = "Canvas/TimedGift";
    auto shown = [](const Json& snapshot, const std::string& path) {
        for (const auto& p : snapshot["active"])
            if (p == path) return true;
        return false;
    };

    const Json& ready = json[0];
    EXPECT_EQ(ready["texts"][gift + "/TimeLeft"], "OPEN!");
    EXPECT_TRUE(shown(ready, gift + "/GiftButton/Ready"));
    EXPECT_GT(ready["transforms"][gift + "/GiftButton"]["scale"][0].get<double>(),
              1.001);  // it pulses
    EXPECT_EQ(ready["SaveData"]["Coins"], 0);

    const Json& opened = json[1];
    EXPECT_EQ(opened["SaveData"]["Coins"], 25);  // the first of the three timed rewards
    EXPECT_EQ(opened["texts"][gift + "/RewardPanel/RewardText"], "YOU GOT 25 COINS");
    EXPECT_EQ(opened["texts"]["Canvas/MenuPanel/CoinBar/Coins"], "25");
    bool skipped = false;  // the help screen was not up: its close button was let be
    for (const auto& line : opened["log"])
        skipped = skipped ||
                  line.get<std::string>().find("HelpScreen/Card/CloseButton' is not showing") !=
                      std::string::npos;
    EXPECT_TRUE(skipped);

    const Json& waiting = json[2];
    EXPECT_FALSE(shown(waiting, gift + "/RewardPanel"));  // closed by the step that found it up
    EXPECT_FALSE(shown(waiting, gift + "/GiftButton/Ready"));
    // The rewards keep the wall clock; a headless run's seconds go by faster than it.
    const std::string left = waiting["texts"][gift + "/TimeLeft"];
    EXPECT_TRUE(left == "01:00:00" || left.rfind("00:59:", 0) == 0) << left;
    const Json& button = waiting["transforms"][gift + "/GiftButton"];
    EXPECT_EQ(button["scale"], Json::array({1.0, 1.0, 1.0}));  // the pulse is over, at its own size
    EXPECT_EQ(button["euler"], Json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(waiting["transforms"]["Sun"]["euler"], Json::array({40.0, 335.0, 0.0}));
    std::ifstream saved(data / "SavedGame.json");
    EXPECT_EQ(Json::parse(saved, nullptr, false)["Coins"], 25);
    std::ifstream prefs(data / "preferences.json");
    EXPECT_EQ(Json::parse(prefs, nullptr, false).value("MY_REWARD_KEY", 0), 25);
}

}  // namespace
