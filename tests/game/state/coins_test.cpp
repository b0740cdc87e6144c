// Coin credits stop at the largest int instead of wrapping round to a debt.
#include "game/state/coins.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Coins, ACreditAddsAndStopsAtTheLargestInt) {
    struct Case {
        int32_t balance;
        int64_t amount;
        int32_t after;
    };
    for (const Case c :
         {Case{0, 120, 120}, Case{2'147'483'600, 120, kMax}, Case{kMax - 500, 500, kMax},
          Case{kMax, 1, kMax}, Case{kMax, kMax, kMax}, Case{10, int64_t{1} << 40, kMax},
          Case{0, std::numeric_limits<int64_t>::max(), kMax}, Case{300, -100, 200}})
        EXPECT_EQ(game::addCoins(c.balance, c.amount), c.after) << c.balance << " + " << c.amount;
}

}  // namespace
