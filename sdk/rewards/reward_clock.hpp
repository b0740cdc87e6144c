#pragma once
// The time source of the reward calendars; tests inject their own.
#include <chrono>
#include <functional>

namespace sdk {

using RewardClock = std::function<std::chrono::system_clock::time_point()>;

}  // namespace sdk
