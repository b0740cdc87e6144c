// The timed rewards' hook: every claim it hears adds to the reward total at once.
#include "game/services/integration_timed_rewards.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "sdk/rewards/rewards_fixture.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"

namespace {

using namespace std::chrono_literals;

class TimedHookTest : public RewardsFixture {
protected:
    // The world is emptied first, so the service and the hook are gone before the base fixture
    // takes down what they were built on.
    void TearDown() override {
        world.clear();
        RewardsFixture::TearDown();
    }
    // Reloads before reading, so the number comes from the stored preferences and not from a value
    // that was only set in memory.
    static int savedTotal() {
        engine::Preferences::instance().reload();
        return engine::Preferences::instance().getInt("MY_REWARD_KEY", 0);
    }
    engine::World world;
};

TEST_F(TimedHookTest, ClaimsAddToTheSavedTotalOnlyWhileTheHookIsEnabled) {
    sdk::RewardsConfig config = sdk::RewardsConfig::defaults();
    config.timedIntervalMinutes = 60;
    config.timedRewards = {{25, "Coins", ""}, {40, "Gems", ""}};
    engine::GameObject& o = world.createObject("TimedRewards");
    auto& service = o.addComponent<sdk::TimedRewardsService>(clock());
    service.initialize(config);
    engine::Preferences::instance().setInt("MY_REWARD_KEY", 10);  // earlier claims

    engine::LogCapture log;
    // The hook joins after the total is set to 10 and before the first claim, so 10 + 25 gives the
    // 35 expected below.
    auto& hook = o.addComponent<game::IntegrationTimedRewards>();
    ASSERT_TRUE(service.rewards().claim());
    EXPECT_EQ(savedTotal(), 35);
    EXPECT_TRUE(log.contains("Coins"));
    EXPECT_TRUE(log.contains("25"));

    // One minute past the 60 minute interval, so the next reward is due: 35 + 40 = 75.
    now += 61min;
    ASSERT_TRUE(service.rewards().claim());  // the second reward, of another unit: counted too
    EXPECT_EQ(savedTotal(), 75);

    // The claim below must still succeed, so an unchanged 75 shows that the disabled hook ignored
    // it, not that the claim was refused.
    hook.setEnabled(false);
    now += 61min;
    ASSERT_TRUE(service.rewards().claim());
    EXPECT_EQ(savedTotal(), 75);
}

}  // namespace
