/*
 * Hands out the configured rewards in rotation, each claim starting a new wait of one interval.
 * Two values carry the state: the time of the last claim and the index of the next reward. claim()
 * first lets tick() correct a last claim that lies ahead of the clock, then has the ledger pay,
 * and only after that advances the state, tells the listeners and flushes the store. Queries
 * change nothing, so a clock set back is corrected only by tick(), which initialize() and claim()
 * also run.
 */
#include "sdk/rewards/timed_rewards.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"
#include "engine/io/preferences.hpp"

namespace sdk {

TimedRewards::TimedRewards(RewardClock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

void TimedRewards::initialize(const RewardsConfig& config) {
    interval_ =
        std::chrono::minutes(config.timedIntervalMinutes > 0 ? config.timedIntervalMinutes : 60);
    rewards_ = config.timedRewards;
    auto& prefs = engine::Preferences::instance();
    lastClaim_.reset();
    // Seconds are kept as text: an int would end in 2038.
    const std::string stored = prefs.getString(kLastClaimKey);
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
    // The whole text has to be one number: "123x" stops early and an overflowing value sets ec.
    // Either way lastClaim_ stays empty, which the check below takes as a broken store.
    if (!stored.empty() && ec == std::errc() && end == stored.data() + stored.size())
        lastClaim_ = local_calendar::fromUnixSeconds(seconds);
    nextIndex_ = prefs.getInt(kNextIndexKey, 0);
    // The index names the next reward, so a value equal to the count is already out of range.
    if (nextIndex_ < 0 || nextIndex_ >= rewardCount()) nextIndex_ = 0;
    if (!stored.empty() && !lastClaim_) {
        engine::log::warning("Timed rewards: the stored last claim time '" +
                             engine::escapeForLog(stored) +
                             "' is not a possible time; the rewards start over");
        nextIndex_ = 0;
        saveState();
    }
    tick();
}

int TimedRewards::rewardCount() const { return static_cast<int>(rewards_.size()); }

std::optional<Reward> TimedRewards::reward(int index) const {
    if (index < 0 || index >= rewardCount()) return std::nullopt;
    return rewards_[static_cast<size_t>(index)];
}

int TimedRewards::availableReward() const {
    // Index 0 is a real reward, hence -1 for none.
    if (rewards_.empty() || clock_() < readyAt()) return -1;
    return nextIndex_;
}

std::chrono::seconds TimedRewards::timeLeft() const {
    if (rewards_.empty()) return std::chrono::seconds(0);
    // The cap matters while the clock is behind the last claim and tick() has not run yet.
    return std::min<std::chrono::seconds>(local_calendar::secondsUntil(clock_(), readyAt()),
                                          interval_);
}

void TimedRewards::tick() {
    const TimePoint now = std::chrono::floor<std::chrono::seconds>(clock_());
    if (!lastClaim_ || *lastClaim_ <= now) return;
    // Claimed while the clock was ahead: the wait starts over from now, not from that time.
    engine::log::warning(
        "Timed rewards: the last claim lies " +
        std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(*lastClaim_ - now).count()) +
        " s ahead of the clock; the wait starts from now");
    // With a 60 minute interval, a claim at 12:00 and the clock set back to 9:00, the next reward
    // is ready at 10:00 instead of 13:00.
    lastClaim_ = now;
    saveState();
}

std::string TimedRewards::timeLeftText() const {
    return local_calendar::formatTimeLeft(timeLeft());
}

std::optional<Reward> TimedRewards::claim() {
    tick();
    const int index = availableReward();
    if (index < 0) return std::nullopt;
    const TimePoint at = std::chrono::floor<std::chrono::seconds>(clock_());
    // An index of 0 or more means the list isn't empty, so the modulo never divides by zero; of 3
    // rewards, index 2 is followed by 0.
    const int next = (index + 1) % rewardCount();
    const ClaimRecord record = {{kLastClaimKey, secondsText(at)}, {kNextIndexKey, next}};
    // Held in a local so that the ledger that paid is also the one told the outcome, even if a
    // listener calls setLedger().
    ClaimLedger* ledger = ledger_;
    // A refused payment returns before any state changes, so the same reward stays claimable.
    if (ledger && !ledger->pay(*reward(index), record)) {
        engine::log::warning("Timed rewards: reward " + std::to_string(index) +
                             " not claimed, it could not be paid");
        return std::nullopt;
    }
    lastClaim_ = at;
    nextIndex_ = next;
    applyClaimRecord(record);
    // Heard before the store is written: the reward total lands with the claim in one write.
    claimed_.raise(index);
    auto saved = engine::Preferences::instance().flush();
    if (!saved) engine::log::warning("Timed rewards: " + saved.error());
    if (ledger) ledger->recorded(saved.has_value());
    return reward(index);
}

void TimedRewards::reset() {
    lastClaim_.reset();
    nextIndex_ = 0;
    saveState();
}

int TimedRewards::addClaimListener(std::function<void(int)> listener) {
    return claimed_.add(std::move(listener));
}

void TimedRewards::removeClaimListener(int id) { claimed_.remove(id); }

TimePoint TimedRewards::readyAt() const {
    // Without a claim the earliest possible time is returned, so the first reward is ready at
    // once.
    return lastClaim_ ? *lastClaim_ + interval_ : TimePoint::min();
}

std::string TimedRewards::secondsText(TimePoint time) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

void TimedRewards::saveState() {
    auto& prefs = engine::Preferences::instance();
    if (lastClaim_) {
        prefs.setString(kLastClaimKey, secondsText(*lastClaim_));
    } else {
        // With no claim to store, the old time has to go, or the next initialize() would bring the
        // wait back.
        prefs.deleteKey(kLastClaimKey);
    }
    prefs.setInt(kNextIndexKey, nextIndex_);
    if (auto saved = prefs.save(); !saved) engine::log::warning("Timed rewards: " + saved.error());
}

}  // namespace sdk
