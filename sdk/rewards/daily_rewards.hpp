#pragma once
// The daily-reward calendar: one claim per local calendar day, days 1..N in turn, then day 1
// again. The last claim's local date is kept, and a claim is granted only on a later date, so
// setting the clock back never grants a second claim. State lives in the preference store and
// is saved after each change. Nothing here throws.
#include <chrono>
#include <optional>
#include <string>

#include "sdk/rewards/listener_list.hpp"
#include "sdk/rewards/local_calendar.hpp"
#include "sdk/rewards/reward.hpp"
#include "sdk/rewards/reward_clock.hpp"
#include "sdk/rewards/rewards_config.hpp"

namespace sdk {

class DailyRewards {
public:
    explicit DailyRewards(RewardClock clock = {});  // empty: the system clock

    // --- set-up ---
    void initialize();  // reads the config asset and the stored state; raises initialized
    void initialize(const RewardsConfig& config);  // the same with a given config

    // --- calendar ---
    int rewardCount() const;                      // days in the calendar; 0 before initialize
    std::optional<Reward> reward(int day) const;  // day counts from 1
    bool keepOpen() const;                        // the panel opens with nothing to claim
    int availableReward() const;                  // the day claimable now, 0 when none
    int lastReward() const;                       // the day claimed last, 0 when none
    std::chrono::seconds timeLeft() const;        // until the next claim; 0 when claimable now
    std::string timeLeftText() const;             // timeLeft() as "HH:MM:SS"
    std::optional<Reward> claim();                // claims the available day; none when refused
    void reset();                                 // forgets every claim; day 1 is claimable

    // --- clock ---
    TimePoint now() const;                             // the clock plus the debug offset
    void setDebugOffset(std::chrono::seconds offset);  // shifts now(); kept in the store
    std::chrono::seconds debugOffset() const { return debugOffset_; }  // current shift
    // Only a debugging panel turns the stored shift on; a player's calendar runs on the clock.
    void useStoredDebugOffset();

    // --- events ---
    int addClaimListener(std::function<void(int day)> listener);  // returns its id
    void removeClaimListener(int id);                             // by id
    int addInitializedListener(
        std::function<void(bool error, const std::string& message)> listener);
    void removeInitializedListener(int id);  // by id

    static constexpr const char* kLastRewardKey = "DailyRewards.lastReward";
    static constexpr const char* kLastDateKey = "DailyRewards.lastClaimDate";   // yyyymmdd
    static constexpr const char* kDebugOffsetKey = "DailyRewards.debugOffset";  // seconds

private:
    void loadState();
    void saveState();

    RewardClock clock_;
    RewardsConfig config_;   // days empty until initialized
    int lastReward_ = 0;     // day claimed last, 0 for none
    int lastClaimDate_ = 0;  // local yyyymmdd of that claim, 0 for none
    std::chrono::seconds debugOffset_{0};
    ListenerList<int> claimed_;
    ListenerList<bool, const std::string&> initialized_;
};

}  // namespace sdk
