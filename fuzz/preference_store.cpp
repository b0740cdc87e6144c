#include <chrono>

#include "engine/io/preferences.hpp"
#include "fuzz/borrowed_settings.hpp"
#include "fuzz/entry_points.hpp"
#include "fuzz/scratch.hpp"
#include "sdk/rewards/daily_rewards.hpp"
#include "sdk/rewards/rewards_config.hpp"
#include "sdk/rewards/timed_rewards.hpp"

namespace fuzz {

// The input is preferences.json at start-up. The store itself only sorts values by type; what
// they mean is read by the reward calendars, so both calendars start from it, on a fixed day.
void preferenceStore(std::string_view input) {
    static const auto folder = scratchFolder("preference_store");
    emptyFolder(folder);
    writeFile(folder / engine::Preferences::kFileName, input);
    engine::Preferences& store = engine::Preferences::instance();
    store.setFolder(folder);
    store.reload();

    // 1 June 2026, 12:00 UTC.
    const sdk::RewardClock clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1780315200));
    };
    static const sdk::RewardsConfig config = [] {
        BorrowedAssetsRoot assets(sourceAssets());
        return sdk::RewardsConfig::load().value_or(sdk::RewardsConfig::defaults());
    }();
    sdk::DailyRewards daily(clock);
    daily.initialize(config);
    (void)daily.availableReward();
    (void)daily.timeLeftText();
    sdk::TimedRewards timed(clock);
    timed.initialize(config);
    (void)timed.availableReward();
    (void)timed.timeLeftText();

    (void)store.save();
    store.setFolder({});  // back to the data folder, read again on next use
}

}  // namespace fuzz
