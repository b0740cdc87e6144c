#pragma once
// Preferences of a player who has claimed today's daily reward, so the daily panel stays closed
// and taps reach the menu beneath it.
#include <chrono>
#include <string>

#include "sdk/rewards/daily_rewards.hpp"
#include "sdk/rewards/local_calendar.hpp"

inline std::string dailyRewardClaimedToday() {
    const int today = sdk::local_calendar::dateOf(std::chrono::system_clock::now());
    return std::string("{ \"") + sdk::DailyRewards::kLastRewardKey + "\": 1, \"" +
           sdk::DailyRewards::kLastDateKey + "\": " + std::to_string(today) + " }\n";
}
