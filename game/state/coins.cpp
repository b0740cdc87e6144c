#include "game/state/coins.hpp"

#include <algorithm>
#include <limits>

namespace game {

int32_t addCoins(int32_t balance, int64_t amount) {
    using Limits = std::numeric_limits<int32_t>;
    // An amount past the int range saturates anyway; clamped first, the sum stays inside 64 bits.
    const int64_t total =
        static_cast<int64_t>(balance) + std::clamp<int64_t>(amount, Limits::min(), Limits::max());
    return static_cast<int32_t>(std::clamp<int64_t>(total, Limits::min(), Limits::max()));
}

}  // namespace game
