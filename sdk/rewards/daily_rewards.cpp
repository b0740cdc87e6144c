/*
 * Works out which calendar day can be claimed from two stored numbers, the day claimed last and
 * its local date; the claim queries compute their answer from these afresh on each call. A call to
 * initialize() has to succeed first: until then the calendar has no days, so availableReward()
 * gives 0 and claim() refuses. claim() moves both numbers on, saves them and then tells the
 * listeners. Time is read through now(), so a debug shift moves dates and waits alike.
 */
#include "sdk/rewards/daily_rewards.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"

namespace sdk {

DailyRewards::DailyRewards(RewardClock clock) : clock_(std::move(clock)) {
    // now() calls the clock without a check, and an empty std::function would throw there.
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
    // Needs config_ in place, since the stored day is checked against the new day count.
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
    if (lastClaimDate_ != 0 && local_calendar::dateOf(now()) <= lastClaimDate_) return 0;
    // With 7 days, a last claim of 3 offers day 4 and one of 7 wraps to day 1, however many dates
    // were missed in between.
    return lastReward_ >= rewardCount() ? 1 : lastReward_ + 1;
}

int DailyRewards::lastReward() const { return lastReward_; }

std::chrono::seconds DailyRewards::timeLeft() const {
    if (rewardCount() == 0 || availableReward() != 0) return std::chrono::seconds(0);
    // Counts to the end of the last claim's date, not of today: claimed on 20240305 with the clock
    // set back to 18:00 on 20240303, the wait is 54 hours, barring a clock change.
    return local_calendar::secondsUntil(now(), local_calendar::startOfDayAfter(lastClaimDate_));
}

std::string DailyRewards::timeLeftText() const {
    return local_calendar::formatTimeLeft(timeLeft());
}

std::optional<Reward> DailyRewards::claim() {
    const int day = availableReward();
    if (day == 0) return std::nullopt;
    lastReward_ = day;
    lastClaimDate_ = local_calendar::dateOf(now());
    saveState();
    claimed_.raise(day);
    return reward(day);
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
    saveState();
}

// Call this before anything that saves, because saveState() writes the shift held in memory over
// the stored one.
void DailyRewards::useStoredDebugOffset() {
    debugOffset_ = std::chrono::seconds(engine::Preferences::instance().getInt(kDebugOffsetKey, 0));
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
    // A calendar cut from 7 days to 5 turns a stored 6 into 0, so day 1 comes next; the claim date
    // is kept and still blocks a second claim today.
    if (lastReward_ < 0 || lastReward_ > rewardCount()) lastReward_ = 0;
    lastClaimDate_ = prefs.getInt(kLastDateKey, 0);
    if (lastClaimDate_ != 0 && !local_calendar::isPossibleDate(lastClaimDate_)) {
        // Past the clock's range the date arithmetic itself breaks; no streak survives it.
        engine::log::warning("Daily rewards: the stored last claim date " +
                             std::to_string(lastClaimDate_) +
                             " is not a possible date; the calendar starts over");
        lastReward_ = 0;
        lastClaimDate_ = 0;
        saveState();
    }
}

void DailyRewards::saveState() {
    auto& prefs = engine::Preferences::instance();
    prefs.setInt(kLastRewardKey, lastReward_);
    prefs.setInt(kLastDateKey, lastClaimDate_);
    prefs.setInt(kDebugOffsetKey, static_cast<int>(debugOffset_.count()));
    if (auto saved = prefs.save(); !saved) engine::log::warning("Daily rewards: " + saved.error());
}

}  // namespace sdk
