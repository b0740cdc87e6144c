/*
 * Checks rewards that open again a fixed interval after each claim, with the clock moved by hand.
 * open() builds the rewards over the shared preference store with a small config and records
 * claimed indexes. The tests plant stored values or shift now, then open again to see how the
 * saved claim time is judged against the new clock. A claim time that can't be right must cost the
 * player one interval at most and be warned about once.
 */
#include "sdk/rewards/timed_rewards.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "sdk/rewards/rewards_fixture.hpp"

namespace {

using namespace std::chrono_literals;

class RewardsTimedTest : public RewardsFixture {
protected:
    std::unique_ptr<sdk::TimedRewards> open() {
        sdk::RewardsConfig config;
        // Two rewards at 30 minutes apart: index 0 pays 5, index 1 pays 7, then the turn goes back
        // to 0.
        config.timedIntervalMinutes = 30;
        config.timedRewards = {{5, "Coins", {}}, {7, "Coins", {}}};
        auto rewards = std::make_unique<sdk::TimedRewards>(clock());
        rewards->addClaimListener([this](int index) { claimed.push_back(index); });
        rewards->initialize(config);
        return rewards;
    }
    std::vector<int> claimed;
};

TEST_F(RewardsTimedTest, AnImpossibleStoredTimeStartsTheRewardsOverWithAWarning) {
    const long long nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The claim time is stored as text, in seconds since the epoch. 600 of 1800 seconds have
    // passed in the first case, which leaves 20 minutes; the others are far off, the largest
    // 64-bit value or not a number.
    const std::vector<std::pair<std::string, bool>> cases = {
        {std::to_string(nowSeconds - 600), true},  // ten minutes ago: 20 minutes to wait
        {"99999999999999", false},
        {"-99999999999", false},
        {"9223372036854775807", false},
        {"soon", false},
    };
    for (const auto& [stored, possible] : cases) {
        SCOPED_TRACE(stored);
        auto& prefs = engine::Preferences::instance();
        prefs.setString(sdk::TimedRewards::kLastClaimKey, stored);
        // Index 1 is next, so finding index 0 on offer shows that the turn was dropped along with
        // the time.
        prefs.setInt(sdk::TimedRewards::kNextIndexKey, 1);
        ASSERT_TRUE(prefs.save());
        prefs.reload();
        engine::LogCapture log;

        auto rewards = open();
        EXPECT_EQ(log.count(engine::LogLevel::Warning), possible ? 0 : 1);
        // -1 means nothing can be claimed yet, as 0 is a valid index.
        EXPECT_EQ(rewards->availableReward(), possible ? -1 : 0);
        EXPECT_EQ(rewards->timeLeft(), possible ? 20min : 0s);
    }
}

TEST_F(RewardsTimedTest, OneClaimPerIntervalRewardsInTurnAndClockBackRefused) {
    auto rewards = open();
    ASSERT_TRUE(rewards->claim());
    EXPECT_FALSE(rewards->claim());
    now += 29min + 30s;
    EXPECT_EQ(rewards->timeLeftText(), "00:00:30");
    EXPECT_FALSE(rewards->claim());

    // Exactly 30 minutes after the claim the next reward is open.
    now += 30s;
    const auto second = rewards->claim();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->reward, 7);

    // A restart keeps the last claim; a clock set back waits one interval from now, no more.
    engine::Preferences::instance().reload();
    // The stored claim now lies two hours ahead; waiting for it plus the interval would take two
    // and a half hours.
    now -= 2h;
    rewards = open();
    EXPECT_EQ(rewards->availableReward(), -1);
    EXPECT_EQ(rewards->timeLeft(), 30min);
    now += 30min;
    EXPECT_EQ(rewards->availableReward(), 0);
    ASSERT_TRUE(rewards->claim());
    EXPECT_EQ(claimed, (std::vector<int>{0, 1, 0}));

    rewards->reset();
    EXPECT_EQ(rewards->availableReward(), 0);
}

// One claim now, then the clock jumps and the rewards are read again, as on a new start.
TEST_F(RewardsTimedTest, ClocksThatJumpWaitOneIntervalAtMostAndPayOnce) {
    struct Case {
        const char* name;
        std::vector<std::chrono::seconds> jumps;  // from the claim, one after another
        int warnings;
        std::chrono::seconds leftAfter;
    };
    // Jumps count from the first claim, not from each other. In the last case a claim is made nine
    // days on, then 0s returns to the start, nine days before that claim.
    const Case cases[] = {
        {"back 1 day", {-24h}, 1, 30min},
        {"back 5 years", {-std::chrono::hours(24 * 365 * 5)}, 1, 30min},
        {"forward 9 days", {std::chrono::hours(24 * 9)}, 0, 0s},
        {"forward, claim, then back", {std::chrono::hours(24 * 9), 0s}, 1, 30min},
    };
    const TimePoint claimedAt = now;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::instance().deleteAll();
        now = claimedAt;
        ASSERT_TRUE(open()->claim());
        engine::LogCapture log;
        std::unique_ptr<sdk::TimedRewards> rewards;
        for (size_t i = 0; i < c.jumps.size(); ++i) {
            now = claimedAt + c.jumps[i];
            rewards = open();
            // Every stop but the last makes a claim; the last is only looked at.
            if (i + 1 < c.jumps.size()) {
                ASSERT_TRUE(rewards->claim());
            }
        }
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(rewards->timeLeft(), c.leftAfter);
        EXPECT_EQ(rewards->timeLeftText(), c.leftAfter == 0s ? "00:00:00" : "00:30:00");
        // Opening again must add no warning, so the corrected time has to be in the store by now.
        rewards = open();
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warnings);
        // However long the wait was, one reward comes of it.
        now += c.leftAfter;
        claimed.clear();
        // Nine days hold 432 intervals, yet of three tries just one may pay.
        for (int tries = 0; tries < 3; ++tries) rewards->claim();
        EXPECT_EQ(claimed.size(), 1u);
    }
}

}  // namespace
