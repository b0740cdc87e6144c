#pragma once
// The timed rewards as a scene component: the timed part of the config asset, read once when it
// starts. A config that cannot be read leaves it without rewards (and logs why).
#include "engine/core/component.hpp"
#include "sdk/rewards/timed_rewards.hpp"

namespace sdk {

class TimedRewardsService : public engine::Component {
public:
    explicit TimedRewardsService(RewardClock clock = {});   // empty: the system clock
    TimedRewardsService(const TimedRewardsService& other);  // same clock, fresh rewards

    // --- lifecycle ---
    void start() override;  // initializes the rewards unless that was done already

    // --- set-up ---
    void initialize();                             // from the config asset, once
    void initialize(const RewardsConfig& config);  // with a given config, once
    bool initialized() const { return initialized_; }

    // --- the rewards ---
    TimedRewards& rewards() { return rewards_; }
    const TimedRewards& rewards() const { return rewards_; }

private:
    RewardClock clock_;
    TimedRewards rewards_;
    bool initialized_ = false;
};

}  // namespace sdk
