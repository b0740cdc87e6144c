#include "sdk/rewards/daily_rewards.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"

namespace sdk {

DailyRewards::DailyRewards(RewardClock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

void DailyRewards::initialize() {
    auto config = RewardsConfig::load();
    if (!config) {
        engine::log::warning("Daily rewards: " + config.error());
        initialized_.raise(true, config.error());
        return;
    }
    initialize(*config);
}

void DailyRewards::initialize(const RewardsConfig& config) {
    if (config.days.empty()) {
        initialized_.raise(true, "daily rewards: no days configured");
        return;
    }
    config_ = config;
    loadState();
    initialized_.raise(false, "");
}

int DailyRewards::rewardCount() const { return static_cast<int>(config_.days.size()); }

std::optional<Reward> DailyRewards::reward(int day) const {
    if (day < 1 || day > rewardCount()) return std::nullopt;
    return config_.days[static_cast<size_t>(day - 1)];
}

bool DailyRewards::keepOpen() const { return config_.keepOpen; }

int DailyRewards::availableReward() const {
    if (rewardCount() == 0) return 0;
    if (lastClaimDate_ != 0 && local_calendar::dateOf(now()) <= claimDate()) return 0;
    return lastReward_ >= rewardCount() ? 1 : lastReward_ + 1;
}

int DailyRewards::lastReward() const { return lastReward_; }

std::chrono::seconds DailyRewards::timeLeft() const {
    if (rewardCount() == 0 || availableReward() != 0) return std::chrono::seconds(0);
    // A day of summer-time change may last 25 hours; the countdown still never passes a day.
    return std::min<std::chrono::seconds>(
        local_calendar::secondsUntil(now(), local_calendar::startOfDayAfter(claimDate())),
        std::chrono::hours(24));
}

std::string DailyRewards::timeLeftText() const {
    return local_calendar::formatTimeLeft(timeLeft());
}

std::optional<Reward> DailyRewards::claim() {
    tick();
    const int day = availableReward();
    if (day == 0) return std::nullopt;
    const int date = local_calendar::dateOf(now());
    const ClaimRecord record = {{kLastRewardKey, day}, {kLastDateKey, date}};
    ClaimLedger* ledger = ledger_;
    if (ledger && !ledger->pay(*reward(day), record)) {
        engine::log::warning("Daily rewards: day " + std::to_string(day) +
                             " not claimed, its reward could not be paid");
        return std::nullopt;
    }
    lastReward_ = day;
    lastClaimDate_ = date;
    applyClaimRecord(record);
    // The listeners hear it before the store is written, so what they keep in the store (the
    // reward total) lands with the claim in one write.
    claimed_.raise(day);
    auto saved = engine::Preferences::instance().flush();
    if (!saved) engine::log::warning("Daily rewards: " + saved.error());
    if (ledger) ledger->recorded(saved.has_value());
    return reward(day);
}

void DailyRewards::tick() {
    if (lastClaimDate_ == 0 || claimDate() == lastClaimDate_) return;
    // A claim dated ahead of the clock was made while the clock was wrong; waiting for that date
    // would lock the calendar for as long as the clock was ahead. It counts as claimed today.
    engine::log::warning("Daily rewards: the last claim is dated " +
                         std::to_string(lastClaimDate_) + ", after today; it counts as today's");
    lastClaimDate_ = claimDate();
    saveState();
}

int DailyRewards::claimDate() const {
    return lastClaimDate_ == 0 ? 0 : std::min(lastClaimDate_, local_calendar::dateOf(now()));
}

void DailyRewards::setDebug(bool on) {
    debug_ = on;
    debugOffset_ =
        std::chrono::seconds(on ? engine::Preferences::instance().getInt(kDebugOffsetKey, 0) : 0);
}

void DailyRewards::reset() {
    lastReward_ = 0;
    lastClaimDate_ = 0;
    saveState();
}

TimePoint DailyRewards::now() const { return clock_() + debugOffset_; }

void DailyRewards::setDebugOffset(std::chrono::seconds offset) {
    // The store keeps ints; about 68 years either way is plenty for a test panel.
    constexpr long long kLimit = std::numeric_limits<int>::max();
    debugOffset_ = std::chrono::seconds(std::clamp<long long>(offset.count(), -kLimit, kLimit));
    engine::Preferences::instance().setInt(kDebugOffsetKey, static_cast<int>(debugOffset_.count()));
    saveState();
}

int DailyRewards::addClaimListener(std::function<void(int)> listener) {
    return claimed_.add(std::move(listener));
}

void DailyRewards::removeClaimListener(int id) { claimed_.remove(id); }

int DailyRewards::addInitializedListener(std::function<void(bool, const std::string&)> listener) {
    return initialized_.add(std::move(listener));
}

void DailyRewards::removeInitializedListener(int id) { initialized_.remove(id); }

void DailyRewards::loadState() {
    auto& prefs = engine::Preferences::instance();
    lastReward_ = prefs.getInt(kLastRewardKey, 0);
    if (lastReward_ < 0 || lastReward_ > rewardCount()) lastReward_ = 0;
    lastClaimDate_ = prefs.getInt(kLastDateKey, 0);
    // A test panel's shift stays in the store, but a game without the panel keeps the real clock.
    debugOffset_ = std::chrono::seconds(debug_ ? prefs.getInt(kDebugOffsetKey, 0) : 0);
    if (lastClaimDate_ != 0 && !local_calendar::isPossibleDate(lastClaimDate_)) {
        // Past the clock's range the date arithmetic itself breaks; no streak survives it.
        engine::log::warning("Daily rewards: the stored last claim date " +
                             std::to_string(lastClaimDate_) +
                             " is not a possible date; the calendar starts over");
        lastReward_ = 0;
        lastClaimDate_ = 0;
        saveState();
    }
    tick();
}

void DailyRewards::saveState() {
    auto& prefs = engine::Preferences::instance();
    prefs.setInt(kLastRewardKey, lastReward_);
    prefs.setInt(kLastDateKey, lastClaimDate_);
    if (auto saved = prefs.save(); !saved) engine::log::warning("Daily rewards: " + saved.error());
}

}  // namespace sdk
