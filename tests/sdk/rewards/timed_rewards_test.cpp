/*
 * Checks rewards given in turn, one per interval of 30 minutes, with the last claim's time and the
 * next index kept in the preference store. As with the daily calendar, the fixture's `now` is the
 * only clock and open() over reloaded preferences is a restart.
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
        config.timedIntervalMinutes = 30;
        // Two entries, so the index runs 0, 1 and back to 0.
        config.timedRewards = {{5, "Coins", {}}, {7, "Coins", {}}};
        auto rewards = std::make_unique<sdk::TimedRewards>(clock());
        rewards->addClaimListener([this](int index) { claimed.push_back(index); });
        rewards->initialize(config);
        return rewards;
    }
    std::vector<int> claimed;
};

TEST_F(RewardsTimedTest, AnImpossibleStoredTimeStartsTheRewardsOverWithAWarning) {
    // The claim time is stored as text in seconds since the epoch, so a stored value can be out of
    // range or no number.
    const long long nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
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
        // Index 1 is stored, so a 0 below means a fresh start.
        prefs.setInt(sdk::TimedRewards::kNextIndexKey, 1);
        ASSERT_TRUE(prefs.save());
        prefs.reload();
        engine::LogCapture log;

        auto rewards = open();
        EXPECT_EQ(log.count(engine::LogLevel::Warning), possible ? 0 : 1);
        // Here -1 means nothing to claim, since 0 is the first index.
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

    now += 30s;
    const auto second = rewards->claim();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->reward, 7);

    // A restart keeps the last claim; a clock set back still waits out the interval.
    engine::Preferences::instance().reload();
    rewards = open();
    now -= 2h;
    EXPECT_EQ(rewards->availableReward(), -1);
    // Two hours back to the claim, then the full 30 minutes.
    EXPECT_EQ(rewards->timeLeft(), 2h + 30min);
    now += 2h + 30min;
    EXPECT_EQ(rewards->availableReward(), 0);
    ASSERT_TRUE(rewards->claim());
    EXPECT_EQ(claimed, (std::vector<int>{0, 1, 0}));

    rewards->reset();
    // Available straight after a claim: reset() drops the wait too.
    EXPECT_EQ(rewards->availableReward(), 0);
}

}  // namespace
