#pragma once
// The coin balance as the menus show it: "000" when there is nothing, else the amount.
#include <cstdint>
#include <string>

namespace game {

inline std::string balanceText(int32_t coins) { return coins < 1 ? "000" : std::to_string(coins); }

}  // namespace game
