// validate-levels' economy: coins a player who wins every level once and claims each day's reward
// has by each level, and the plan's checks on when every runner and every event is in reach.
#include "app/economy.hpp"

#include <gtest/gtest.h>

namespace {

using app::EconomyInput;
using app::EconomyPlan;

EconomyPlan plan() {
    EconomyPlan p;
    p.plannedLevels = 6;
    p.rewardStep = 10;
    p.levelsPerDay = 2;
    p.runnersBy = 3;
    p.eventsBy = 6;
    p.slack = 1;
    return p;
}

TEST(EconomyTest, ProjectsLevelsPastTheTableAndClaimsADayEveryFewLevels) {
    // Two levels in the table, four projected; a two-day calendar that repeats.
    const EconomyInput input{{100, 120}, {50, 70}, {0, 200}, {0, 500}};
    const auto economy = app::planEconomy(input, plan());
    ASSERT_EQ(economy.rows.size(), 6u);
    const int rewards[] = {100, 120, 130, 140, 150, 160};
    const long long daily[] = {50, 50, 120, 120, 170, 170};  // days 1, 1, 2, 2, then day 1 again
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(economy.rows[i].winReward, rewards[i]);
        EXPECT_EQ(economy.rows[i].projected, i >= 2);
        EXPECT_EQ(economy.rows[i].daily, daily[i]);
    }
    // 100 + 50 buys the free runner only; 220 + 50 buys the 200 one as well.
    EXPECT_EQ(economy.rows[0].runners, 1);
    EXPECT_EQ(economy.rows[1].runners, 2);
    EXPECT_EQ(economy.runnersAt, 2);
    EXPECT_EQ(economy.eventsAt, 5);        // 640 + 170 pays 200 + 500
    EXPECT_EQ(economy.rows[3].events, 1);  // the free one
    EXPECT_EQ(economy.rows[4].events, 2);
    EXPECT_TRUE(app::economyProblems(economy, plan()).empty());
    EXPECT_NE(app::economyTable(economy, plan()).find("3~"), std::string::npos);
}

TEST(EconomyTest, PricesOffThePlanAreNamed) {
    struct Case {
        std::vector<int> runners, events;
        std::string problem;
    };
    for (const Case& c :
         {Case{{10}, {0, 700}, "every runner is bought by level 1; the plan is level 2 to 4"},
          Case{{5000}, {0}, "every runner is still out of reach after level 6"},
          Case{{200}, {5000}, "every event is not bought by level 6"},
          Case{{200}, {0, 10}, "every event is bought by level 2, long before level 6"}}) {
        SCOPED_TRACE(c.problem);
        const auto economy = app::planEconomy({{100, 120}, {50, 70}, c.runners, c.events}, plan());
        const auto problems = app::economyProblems(economy, plan());
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(EconomyTest, APlanMissingAMemberOrOutOfRangeIsAnErrorNamingIt) {
    EXPECT_TRUE(EconomyPlan::parse(R"({"plannedLevels": 30, "rewardStep": 20, "levelsPerDay": 3,
        "runnersBy": 20, "eventsBy": 30, "slack": 2})",
                                   "economy.json"));
    auto missing = EconomyPlan::parse(R"({"plannedLevels": 30})", "economy.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("economy.json: missing member 'rewardStep'"), std::string::npos);
    auto zero = EconomyPlan::parse(R"({"plannedLevels": 30, "rewardStep": 20, "levelsPerDay": 0,
        "runnersBy": 20, "eventsBy": 30, "slack": 2})",
                                   "economy.json");
    ASSERT_FALSE(zero);
    EXPECT_NE(zero.error().find("levelsPerDay"), std::string::npos);
}

}  // namespace
