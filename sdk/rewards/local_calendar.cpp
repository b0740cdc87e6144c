#include "sdk/rewards/local_calendar.hpp"

#include <cstdio>
#include <ctime>

namespace sdk::local_calendar {

int dateOf(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

TimePoint startOfDayAfter(int date) {
    std::tm local{};
    local.tm_year = date / 10000 - 1900;
    local.tm_mon = date / 100 % 100 - 1;
    local.tm_mday = date % 100 + 1;  // mktime carries past the month's end
    local.tm_isdst = -1;             // let the zone's rules decide summer time
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string formatTimeLeft(std::chrono::seconds left) {
    const long long total = left.count() > 0 ? left.count() : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

std::chrono::seconds secondsUntil(TimePoint from, TimePoint to) {
    if (to <= from) return std::chrono::seconds(0);
    return std::chrono::ceil<std::chrono::seconds>(to - from);
}

}  // namespace sdk::local_calendar
