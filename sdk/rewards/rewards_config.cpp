/*
 * Turns JSON text into calendar settings, stopping at the first member that does not fit and
 * returning an error that says where it is. load() reads the asset and hands its text to parse(),
 * which uses parseRewards() for both the daily and the timed list. The daily list is required and
 * must have entries, while the other members are optional and keep their struct defaults when
 * absent.
 */
#include "sdk/rewards/rewards_config.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/assets.hpp"

namespace sdk {
namespace {

using Json = nlohmann::json;

// Accepts an empty list; parse() adds the stricter rule for days itself. One bad entry refuses the
// whole list, so positions never shift.
tl::expected<std::vector<Reward>, std::string> parseRewards(const Json& list,
                                                            const std::string& where) {
    if (!list.is_array()) return tl::unexpected(where + ": not a list");
    std::vector<Reward> rewards;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        // Gives messages such as "config/daily_rewards.json: days[2]: unit is not a string", with
        // the index counted from 0.
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) return tl::unexpected(at + ": not an object");
        const auto amount = entry.find("reward");
        // A number written as 50.0 is a float to the JSON library and is refused here.
        if (amount == entry.end() || !amount->is_number_integer())
            return tl::unexpected(at + ": reward is not an integer");
        const auto unit = entry.find("unit");
        if (unit == entry.end() || !unit->is_string())
            return tl::unexpected(at + ": unit is not a string");
        Reward reward{amount->get<int>(), unit->get<std::string>(), {}};
        // A missing sprite leaves the path empty, but one of the wrong type is an error.
        if (const auto sprite = entry.find("sprite"); sprite != entry.end()) {
            if (!sprite->is_string()) return tl::unexpected(at + ": sprite is not a string");
            reward.sprite = sprite->get<std::string>();
        }
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

}  // namespace

tl::expected<RewardsConfig, std::string> RewardsConfig::parse(std::string_view text,
                                                              std::string_view fileName) {
    const std::string file(fileName);
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that must be checked before any other use.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return tl::unexpected(file + ": not valid JSON");
    if (!root.is_object()) return tl::unexpected(file + ": not an object");

    RewardsConfig config;
    const auto days = root.find("days");
    if (days == root.end()) return tl::unexpected(file + ": days missing");
    auto dayRewards = parseRewards(*days, file + ": days");
    if (!dayRewards) return tl::unexpected(dayRewards.error());
    if (dayRewards->empty()) return tl::unexpected(file + ": days is empty");
    config.days = std::move(*dayRewards);

    if (const auto keepOpen = root.find("keepOpen"); keepOpen != root.end()) {
        if (!keepOpen->is_boolean()) return tl::unexpected(file + ": keepOpen is not a bool");
        config.keepOpen = keepOpen->get<bool>();
    }
    if (const auto timed = root.find("timed"); timed != root.end()) {
        if (!timed->is_object()) return tl::unexpected(file + ": timed is not an object");
        const auto interval = timed->find("intervalMinutes");
        // The order matters: the member must exist and be an integer before its value is read. The
        // range is tested as long long, so the later get<int>() receives at most 1000000.
        if (interval == timed->end() || !interval->is_number_integer() ||
            interval->get<long long>() < 1 || interval->get<long long>() > 1'000'000)
            return tl::unexpected(file + ": timed.intervalMinutes is not a positive integer");
        config.timedIntervalMinutes = interval->get<int>();
        // Without a rewards list the interval is still taken and timedRewards stays empty, which
        // leaves nothing to claim.
        if (const auto list = timed->find("rewards"); list != timed->end()) {
            auto rewards = parseRewards(*list, file + ": timed.rewards");
            if (!rewards) return tl::unexpected(rewards.error());
            config.timedRewards = std::move(*rewards);
        }
    }
    return config;
}

tl::expected<RewardsConfig, std::string> RewardsConfig::load() {
    auto text = engine::Assets::readText(kAsset);
    if (!text) return tl::unexpected(text.error());
    return parse(*text, kAsset);
}

RewardsConfig RewardsConfig::defaults() {
    RewardsConfig config;
    // Day 1 gives 50 coins and day 7 gives 350.
    for (int day = 1; day <= 7; ++day) config.days.push_back({day * 50, "Coins", {}});
    return config;
}

}  // namespace sdk
