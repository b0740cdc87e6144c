#pragma once
// The calendars' settings, read from "config/daily_rewards.json" in the assets folder.
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

#include "sdk/rewards/reward.hpp"

namespace sdk {

struct RewardsConfig {
    std::vector<Reward> days;          // daily reward of day i + 1; never empty once loaded
    bool keepOpen = false;             // the daily panel opens even with nothing to claim
    int timedIntervalMinutes = 60;     // a timed reward comes this often
    std::vector<Reward> timedRewards;  // timed rewards given in turn; may be empty

    // Parses the file's text; the error names the file, the member and the reason.
    static tl::expected<RewardsConfig, std::string> parse(std::string_view text,
                                                          std::string_view fileName);
    static tl::expected<RewardsConfig, std::string> load();  // the asset below
    static RewardsConfig defaults();                         // seven days of coins

    static constexpr const char* kAsset = "config/daily_rewards.json";
};

}  // namespace sdk
