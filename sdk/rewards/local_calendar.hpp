#pragma once
// Local calendar dates for the reward rules: a day begins at local midnight, not UTC's.
#include <chrono>
#include <optional>
#include <string>

namespace sdk {

using TimePoint = std::chrono::system_clock::time_point;

namespace local_calendar {
// Stored dates and times are held to these years before any conversion: the clock's own range
// ends in 2262, and nothing the game stored lies outside them.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;

int dateOf(TimePoint time);     // the local date as yyyymmdd (20240305); ordered like dates
bool isPossibleDate(int date);  // a real yyyymmdd date within those years
std::optional<TimePoint> fromUnixSeconds(long long seconds);  // none outside those years
TimePoint startOfDayAfter(int date);  // the local midnight that ends the given yyyymmdd date
std::string formatTimeLeft(std::chrono::seconds left);            // "HH:MM:SS"; hours may pass 99
std::chrono::seconds secondsUntil(TimePoint from, TimePoint to);  // rounded up, never below 0
}  // namespace local_calendar

}  // namespace sdk
