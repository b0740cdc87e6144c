#pragma once
// The daily-reward calendar as a scene component: it initializes the calendar when it starts,
// so panels on the same object that listen from their enabling hear the initialized event.
#include "engine/core/component.hpp"
#include "sdk/rewards/daily_rewards.hpp"

namespace sdk {

class DailyRewardsService : public engine::Component {
public:
    explicit DailyRewardsService(RewardClock clock = {});   // empty: the system clock
    DailyRewardsService(const DailyRewardsService& other);  // same clock, a fresh calendar

    // --- lifecycle ---
    void start() override;  // initializes the calendar unless that was done already

    // --- set-up ---
    void initialize();                                 // from the config asset, once
    void initialize(const RewardsConfig& config);      // with a given config, once
    bool initialized() const { return initialized_; }  // tried, whatever the outcome

    // --- the calendar ---
    DailyRewards& calendar() { return calendar_; }
    const DailyRewards& calendar() const { return calendar_; }

private:
    RewardClock clock_;
    DailyRewards calendar_;
    bool initialized_ = false;
};

}  // namespace sdk
