/*
 * Checks the daily reward calendar against a clock set by hand: which day can be claimed, how long
 * the wait is and what survives a restart. open() builds a calendar over the shared preference
 * store and hooks its claims to claimedDays. A test then assigns now, and the calendar sees the
 * new time at its next call because its clock reads that member. Reloading the preferences and
 * calling open() again stands for a restart. The last test reads its rewards from an assets folder
 * instead of the defaults.
 */
#include "sdk/rewards/daily_rewards.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "sdk/rewards/rewards_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using sdk::DailyRewards;

class RewardsDailyTest : public RewardsFixture {
protected:
    // A fresh calendar over the stored state, as on a new run of the game.
    std::unique_ptr<DailyRewards> open() {
        auto rewards = std::make_unique<DailyRewards>(clock());
        // Each calendar opened in a test appends to the same list, so claimedDays spans restarts.
        rewards->addClaimListener([this](int day) { claimedDays.push_back(day); });
        rewards->initialize(sdk::RewardsConfig::defaults());
        return rewards;
    }
    std::vector<int> claimedDays;
};

TEST_F(RewardsDailyTest, DayOneIsClaimedOnceThenRefusedTheSameDay) {
    auto rewards = open();
    EXPECT_EQ(rewards->availableReward(), 1);
    EXPECT_EQ(rewards->timeLeft(), 0s);

    const auto got = rewards->claim();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->reward, 50);
    EXPECT_EQ(got->unit, "Coins");
    EXPECT_EQ(rewards->lastReward(), 1);

    // The last second of the claim day still counts as claimed, and the refused claim must not
    // reach the listener.
    now = local(2024, 3, 5, 23, 59, 59);
    EXPECT_EQ(rewards->availableReward(), 0);
    EXPECT_FALSE(rewards->claim());
    EXPECT_EQ(claimedDays, std::vector<int>{1});
}

TEST_F(RewardsDailyTest, NextDayOpensAtLocalMidnightNotTwentyFourHoursOrUtc) {
    struct Case {
        const char* name;
        TimePoint claimAt;
        TimePoint checkAt;
        int available;
    };
    // The zone is five hours behind UTC. A claim at 23:00 is 04:00 UTC on the 6th, the same UTC
    // day as the midnight that must open day 2, and only one hour earlier. A claim at 00:30 and a
    // check at 23:30 fall on different UTC days, yet nothing may open.
    const Case cases[] = {
        {"late claim, a second before midnight", local(2024, 3, 5, 23),
         local(2024, 3, 5, 23, 59, 59), 0},
        {"late claim, at midnight", local(2024, 3, 5, 23), local(2024, 3, 6, 0), 2},
        {"early claim, late the same day", local(2024, 3, 5, 0, 30), local(2024, 3, 5, 23, 30), 0},
        {"early claim, just after midnight", local(2024, 3, 5, 0, 30), local(2024, 3, 6, 0, 0, 1),
         2},
        {"across a month's end", local(2024, 2, 29, 20), local(2024, 3, 1, 0), 2},
        {"across a year's end", local(2024, 12, 31, 20), local(2025, 1, 1, 0), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the streak of the case before would carry on, and the next day would not be
        // day 2.
        engine::Preferences::instance().deleteAll();
        now = c.claimAt;
        auto rewards = open();
        ASSERT_TRUE(rewards->claim());
        now = c.checkAt;
        EXPECT_EQ(rewards->availableReward(), c.available);
        // The wait is zero exactly when a reward can be claimed.
        EXPECT_EQ(rewards->timeLeft() == 0s, c.available != 0);
    }
}

TEST_F(RewardsDailyTest, TimeLeftCountsDownToLocalMidnight) {
    struct Case {
        TimePoint claimAt;
        TimePoint checkAt;
        const char* text;
    };
    // The wait runs to the end of the local day, wherever in it the claim fell: from 13:14:15 to
    // 24:00:00 is 10:45:45.
    const Case cases[] = {
        {local(2024, 3, 5, 10), local(2024, 3, 5, 10), "14:00:00"},
        {local(2024, 3, 5, 0, 30), local(2024, 3, 5, 13, 14, 15), "10:45:45"},
        {local(2024, 3, 5, 23), local(2024, 3, 5, 23, 59, 59), "00:00:01"},
        {local(2024, 3, 5, 23), local(2024, 3, 6, 0), "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Preferences::instance().deleteAll();
        now = c.claimAt;
        auto rewards = open();
        ASSERT_TRUE(rewards->claim());
        now = c.checkAt;
        EXPECT_EQ(rewards->timeLeftText(), c.text);
    }
}

TEST_F(RewardsDailyTest, ClockSetBackNeverGrantsASecondClaimEvenAfterARestart) {
    auto rewards = open();
    ASSERT_TRUE(rewards->claim());  // day 1 on the 5th
    now = local(2024, 3, 6, 9);
    ASSERT_TRUE(rewards->claim());  // day 2 on the 6th

    // The state comes back from the file, not from memory.
    rewards.reset();
    engine::Preferences::instance().reload();
    rewards = open();
    // The last claim is on the 6th, so these are the same day, the day before and more than a year
    // before. None may pay, and each must still show a wait.
    for (const auto back : {local(2024, 3, 6, 0), local(2024, 3, 5, 23), local(2023, 1, 1, 12)}) {
        now = back;
        EXPECT_EQ(rewards->availableReward(), 0);
        EXPECT_FALSE(rewards->claim());
        EXPECT_GT(rewards->timeLeft(), 0s);
    }
    // The refused tries leave the streak alone: the day after the last claim opens day 3.
    now = local(2024, 3, 7, 0);
    EXPECT_EQ(rewards->availableReward(), 3);
    EXPECT_EQ(claimedDays, (std::vector<int>{1, 2}));
}

TEST_F(RewardsDailyTest, AnImpossibleStoredDateStartsTheCalendarOverWithAWarning) {
    struct Case {
        int stored;
        int available;  // the day claimable now
    };
    // The 4th is yesterday: a kept streak goes on at day 4.
    const std::vector<Case> cases = {{20240304, 4}, {99991231, 1}, {22620101, 1}, {20240230, 1},
                                     {20241301, 1}, {19691231, 1}, {-5, 1},       {2147483647, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto& prefs = engine::Preferences::instance();
        // With day 3 as the last reward, a kept state offers 4 and a dropped one offers 1, so the
        // two can't be confused.
        prefs.setInt(DailyRewards::kLastRewardKey, 3);
        prefs.setInt(DailyRewards::kLastDateKey, c.stored);
        ASSERT_TRUE(prefs.save());
        prefs.reload();
        // Capturing starts before open(), because the stored date is checked while the calendar
        // initializes.
        engine::LogCapture log;

        auto rewards = open();
        const bool kept = c.available != 1;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), kept ? 0 : 1);
        if (!kept) {
            EXPECT_TRUE(log.contains(std::to_string(c.stored) + " is not a possible date"));
        }
        EXPECT_EQ(rewards->availableReward(), c.available);
        EXPECT_EQ(rewards->timeLeft(), 0s);
        ASSERT_TRUE(rewards->claim());

        // The bad value is gone from the store, not warned about on every start.
        rewards.reset();
        prefs.reload();
        log.clear();
        rewards = open();
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
        EXPECT_EQ(rewards->lastReward(), c.available);
    }
}

TEST_F(RewardsDailyTest, AfterTheLastDayTheCalendarStartsOverAtDayOne) {
    auto rewards = open();
    std::vector<int> amounts;
    // Nine claims on consecutive days, the 5th to the 13th, run past the seven default rewards:
    // the eighth pays day 1 again.
    for (int day = 0; day < 9; ++day) {
        now = local(2024, 3, 5 + day, 12);
        const auto got = rewards->claim();
        ASSERT_TRUE(got) << "day " << day;
        amounts.push_back(got->reward);
    }
    EXPECT_EQ(claimedDays, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(amounts, (std::vector<int>{50, 100, 150, 200, 250, 300, 350, 50, 100}));
}

TEST_F(RewardsDailyTest, ResetMakesDayOneClaimableAtOnce) {
    auto rewards = open();
    ASSERT_TRUE(rewards->claim());
    now = local(2024, 3, 6, 12);
    ASSERT_TRUE(rewards->claim());
    // Day 2 was claimed at this same moment, so the reset must drop the claim date as well as the
    // streak, or day 1 would wait for midnight.
    rewards->reset();
    EXPECT_EQ(rewards->lastReward(), 0);
    EXPECT_EQ(rewards->availableReward(), 1);
    EXPECT_EQ(rewards->timeLeftText(), "00:00:00");
    // Reading the store again shows that the reset was saved, not just made in memory.
    engine::Preferences::instance().reload();
    EXPECT_EQ(open()->availableReward(), 1);
}

// Kept for the next debugging session only: a calendar opened without one runs on the clock.
TEST_F(RewardsDailyTest, DebugOffsetMovesTheClockAndIsKeptForDebuggingOnly) {
    auto rewards = open();
    ASSERT_TRUE(rewards->claim());
    rewards->setDebugOffset(std::chrono::hours(12));  // noon plus 12 h is the next midnight
    EXPECT_EQ(rewards->availableReward(), 2);
    engine::Preferences::instance().reload();
    rewards = open();
    EXPECT_EQ(rewards->debugOffset(), std::chrono::seconds(0));
    EXPECT_EQ(rewards->now(), now);
    EXPECT_EQ(rewards->availableReward(), 0);
    // The offset outlived the reload but takes effect only on this call; until then the calendar
    // ran on the plain clock.
    rewards->useStoredDebugOffset();
    EXPECT_EQ(rewards->debugOffset(), std::chrono::hours(12));
    EXPECT_EQ(rewards->now(), now + std::chrono::hours(12));
}

TEST_F(RewardsDailyTest, InitializedEventReportsTheShippedConfigOrAnError) {
    // The assets root is shared by the whole process, so it is put back before the last checks.
    const auto savedRoot = engine::Assets::root();
    struct Seen {
        int calls = 0;
        bool error = false;
        std::string message;
    };
    // Runs one calendar on the config below the given root. The listener is added before
    // initialize(), and its event must come before that call returns, since seen is copied out
    // right after.
    auto initialize = [&](const std::filesystem::path& root) {
        engine::Assets::setRoot(root);
        Seen seen;
        DailyRewards rewards(clock());
        rewards.addInitializedListener([&](bool error, const std::string& message) {
            ++seen.calls;
            seen.error = error;
            seen.message = message;
        });
        rewards.initialize();
        return std::make_pair(seen, rewards.rewardCount());
    };

    const auto [shipped, days] = initialize(TIDESPRINT_SOURCE_ASSETS);
    EXPECT_EQ(shipped.calls, 1);
    EXPECT_FALSE(shipped.error) << shipped.message;
    EXPECT_EQ(days, 7);

    // The reward is text where a number belongs; the error must name the entry and the field, and
    // no days may be left.
    temp.write("assets/config/daily_rewards.json",
               R"({"days": [{"reward": "ten", "unit": "Coins"}]})");
    const auto [broken, none] = initialize(temp / "assets");
    engine::Assets::setRoot(savedRoot);
    EXPECT_EQ(broken.calls, 1);
    EXPECT_TRUE(broken.error);
    EXPECT_NE(broken.message.find("days[0]: reward"), std::string::npos) << broken.message;
    EXPECT_EQ(none, 0);
}

}  // namespace
