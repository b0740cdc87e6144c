/*
 * Sets up the timed rewards at most once, from the config asset or from a config passed in before
 * start().
 */
#include "sdk/rewards/timed_rewards_service.hpp"

#include "engine/core/log.hpp"

namespace sdk {

TimedRewardsService::TimedRewardsService(RewardClock clock) : clock_(clock), rewards_(clock) {}

TimedRewardsService::TimedRewardsService(const TimedRewardsService& other)
    : Component(other), clock_(other.clock_), rewards_(other.clock_) {}

void TimedRewardsService::start() { initialize(); }

void TimedRewardsService::initialize() {
    if (initialized_) return;
    auto config = RewardsConfig::load();
    if (!config) {
        engine::log::warning("Timed rewards: " + config.error());
        // Marked done even on failure, so later calls neither read the asset again nor repeat the
        // warning.
        initialized_ = true;
        return;
    }
    // The flag is left for the overload to set, which would otherwise return without doing
    // anything.
    initialize(*config);
}

void TimedRewardsService::initialize(const RewardsConfig& config) {
    if (initialized_) return;
    initialized_ = true;
    rewards_.initialize(config);
}

}  // namespace sdk
