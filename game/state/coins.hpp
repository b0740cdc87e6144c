#pragma once
// Coin credits. The balance is an int in the save file, so a credit stops at the largest int
// instead of wrapping round to a debt; every coin the game pays goes through addCoins.
#include <cstdint>

namespace game {

// The balance after a credit of `amount` coins, held inside the int range.
int32_t addCoins(int32_t balance, int64_t amount);

}  // namespace game
