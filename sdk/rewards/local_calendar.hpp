#pragma once
// Local calendar dates for the reward rules: a day begins at local midnight, not UTC's.
#include <chrono>
#include <string>

namespace sdk {

using TimePoint = std::chrono::system_clock::time_point;

namespace local_calendar {
int dateOf(TimePoint time);           // the local date as yyyymmdd (20240305); ordered like dates
TimePoint startOfDayAfter(int date);  // the local midnight that ends the given yyyymmdd date
std::string formatTimeLeft(std::chrono::seconds left);            // "HH:MM:SS"; hours may pass 99
std::chrono::seconds secondsUntil(TimePoint from, TimePoint to);  // rounded up, never below 0
}  // namespace local_calendar

}  // namespace sdk
