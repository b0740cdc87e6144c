/*
 * Converts between clock times and local yyyymmdd dates, and works out and formats the countdowns
 * built on them.
 */
#include "sdk/rewards/local_calendar.hpp"

#include <cstdio>
#include <ctime>

namespace sdk::local_calendar {

int dateOf(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 become 20240305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool isPossibleDate(int date) {
    using namespace std::chrono;
    if (date <= 0 || date / 10000 < kFirstYear || date / 10000 > kLastYear) return false;
    // ok() knows month lengths and leap years: 20240229 passes, 20230229 and 20241301 do not.
    return year_month_day{year(date / 10000), month(unsigned(date / 100 % 100)),
                          std::chrono::day(unsigned(date % 100))}
        .ok();
}

std::optional<TimePoint> fromUnixSeconds(long long seconds) {
    using namespace std::chrono;
    constexpr long long kFirst =
        sys_seconds(sys_days(year(kFirstYear) / January / 1)).time_since_epoch().count();
    constexpr long long kEnd =
        sys_seconds(sys_days(year(kLastYear + 1) / January / 1)).time_since_epoch().count();
    // The range is checked before the conversion, since a clock with ticks finer than a second
    // could overflow on a large count.
    if (seconds < kFirst || seconds >= kEnd) return std::nullopt;
    return TimePoint(std::chrono::seconds(seconds));
}

TimePoint startOfDayAfter(int date) {
    std::tm local{};
    local.tm_year = date / 10000 - 1900;
    local.tm_mon = date / 100 % 100 - 1;
    // For 20240331 this asks for 32 March, which becomes 1 April.
    local.tm_mday = date % 100 + 1;  // mktime carries past the month's end
    local.tm_isdst = -1;             // let the zone's rules decide summer time
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string formatTimeLeft(std::chrono::seconds left) {
    const long long total = left.count() > 0 ? left.count() : 0;
    char text[32];
    // 3725 seconds give 01:02:05; hours are not wrapped into days, so 100 hours give 100:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

std::chrono::seconds secondsUntil(TimePoint from, TimePoint to) {
    if (to <= from) return std::chrono::seconds(0);
    // Rounding up keeps a remainder of 0.2 seconds at 1, so the countdown reaches 0 only when the
    // moment has come.
    return std::chrono::ceil<std::chrono::seconds>(to - from);
}

}  // namespace sdk::local_calendar
