#pragma once
// The running total of every daily and timed reward claimed, in the preference store.
#include "sdk/rewards/reward.hpp"

namespace game::reward_counter {

constexpr const char* kKey = "MY_REWARD_KEY";

// Logs the reward's unit and amount, adds the amount to the total and saves the store at once.
void add(const sdk::Reward& reward);

}  // namespace game::reward_counter
