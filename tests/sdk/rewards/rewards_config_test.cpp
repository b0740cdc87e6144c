/*
 * Feeds JSON text straight to RewardsConfig::parse(), which gives either a config or an error
 * text. The second argument is the file name that an error has to quote.
 */
#include "sdk/rewards/rewards_config.hpp"

#include <gtest/gtest.h>

namespace {

using sdk::RewardsConfig;

TEST(RewardsConfigTest, ReadsDaysKeepOpenAndTimedPart) {
    const auto config = RewardsConfig::parse(R"({
        "keepOpen": true,
        "days": [{"reward": 10, "unit": "Coins", "sprite": "icons/coin"}, {"reward": 0, "unit": "Gem"}],
        "timed": {"intervalMinutes": 15, "rewards": [{"reward": 5, "unit": "Coins"}]}
    })",
                                             "daily_rewards.json");
    ASSERT_TRUE(config) << config.error();
    EXPECT_TRUE(config->keepOpen);
    ASSERT_EQ(config->days.size(), 2u);
    EXPECT_EQ(config->days[0].sprite, "icons/coin");
    // This day has a reward of 0 and no sprite, and is accepted all the same.
    EXPECT_EQ(config->days[1].unit, "Gem");
    EXPECT_EQ(config->timedIntervalMinutes, 15);
    ASSERT_EQ(config->timedRewards.size(), 1u);
}

TEST(RewardsConfigTest, RefusesBrokenFilesNamingFileAndMember) {
    // The last text has good days, so only its timed part can be at fault: an interval of 0 is
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {"[]", "not an object"},
        {R"({"keepOpen": true})", "days missing"},
        {R"({"days": []})", "days is empty"},
        {R"({"days": [{"unit": "Coins"}]})", "days[0]: reward"},
        {R"({"days": [{"reward": 1}]})", "days[0]: unit"},
        {R"({"days": [{"reward": 1, "unit": "Coins"}], "timed": {"intervalMinutes": 0}})",
         "intervalMinutes"},
    };
    for (const auto& [text, fragment] : cases) {
        const auto config = RewardsConfig::parse(text, "daily_rewards.json");
        // An assertion that ends the test, since error() may be read only from a refused result.
        ASSERT_FALSE(config) << text;
        EXPECT_NE(config.error().find("daily_rewards.json"), std::string::npos) << config.error();
        EXPECT_NE(config.error().find(fragment), std::string::npos) << config.error();
    }
}

}  // namespace
