/*
 * Runs the calendar's set-up at most once, whether start() or an earlier call gets there first; a
 * failed config load counts as done.
 */
#include "sdk/rewards/daily_rewards_service.hpp"

namespace sdk {

DailyRewardsService::DailyRewardsService(RewardClock clock) : clock_(clock), calendar_(clock) {}

DailyRewardsService::DailyRewardsService(const DailyRewardsService& other)
    : Component(other), clock_(other.clock_), calendar_(other.clock_) {}

void DailyRewardsService::start() { initialize(); }

void DailyRewardsService::initialize() {
    if (initialized_) return;
    // Set first, so an initialized listener that calls back here returns at once.
    initialized_ = true;
    calendar_.initialize();
}

void DailyRewardsService::initialize(const RewardsConfig& config) {
    if (initialized_) return;
    initialized_ = true;
    calendar_.initialize(config);
}

}  // namespace sdk
