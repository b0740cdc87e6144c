#pragma once
// Preferences of a player who has claimed today's daily reward, so the daily panel stays closed
// and taps reach the menu beneath it.
#include <ctime>
#include <string>

inline int todayAsYearMonthDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

inline std::string dailyRewardClaimedToday() {
    return "{ \"DailyRewards.lastReward\": 1, \"DailyRewards.lastClaimDate\": " +
           std::to_string(todayAsYearMonthDay()) + " }\n";
}
