#include "game/services/reward_counter.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"

namespace game::reward_counter {

void add(const sdk::Reward& reward) {
    engine::log::info(reward.unit);
    engine::log::info(std::to_string(reward.reward));
    engine::Preferences& prefs = engine::Preferences::instance();
    // The total only grows: nothing is taken off, and it stops at the largest int.
    const long long total =
        static_cast<long long>(prefs.getInt(kKey, 0)) + std::max(reward.reward, 0);
    prefs.setInt(kKey,
                 static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
    if (auto saved = prefs.save(); !saved)
        engine::log::warning("Reward total not saved: " + saved.error());
}

}  // namespace game::reward_counter
