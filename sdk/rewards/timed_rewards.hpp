#pragma once
// Timed rewards: one claim every N minutes, the configured rewards given in turn. A clock set
// back before the last claim (the clock was ahead then) waits one interval from now, never
// longer; a forward jump gives one reward, not one per interval skipped. State lives in the
// preference store and is saved after each change. Nothing here throws.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sdk/rewards/claim_ledger.hpp"
#include "sdk/rewards/listener_list.hpp"
#include "sdk/rewards/local_calendar.hpp"
#include "sdk/rewards/reward.hpp"
#include "sdk/rewards/reward_clock.hpp"
#include "sdk/rewards/rewards_config.hpp"

namespace sdk {

class TimedRewards {
public:
    explicit TimedRewards(RewardClock clock = {});  // empty: the system clock

    void initialize(const RewardsConfig& config);   // takes the timed part; reads the state
    int rewardCount() const;                        // rewards given in turn
    std::optional<Reward> reward(int index) const;  // index counts from 0
    int availableReward() const;                    // index claimable now, -1 when none
    std::chrono::seconds timeLeft() const;          // until the next claim, at most the interval
    std::string timeLeftText() const;               // timeLeft() as "HH:MM:SS"
    std::optional<Reward> claim();  // claims the available reward; none when refused or not paid
    void reset();                   // forgets the claims; index 0 is claimable
    void tick();                    // each frame: a last claim ahead of the clock becomes now
    void setLedger(ClaimLedger* ledger) { ledger_ = ledger; }  // pays each claim first; may be null

    int addClaimListener(std::function<void(int index)> listener);  // returns its id
    void removeClaimListener(int id);                               // by id

    static constexpr const char* kLastClaimKey = "TimedRewards.lastClaim";  // unix seconds text
    static constexpr const char* kNextIndexKey = "TimedRewards.nextIndex";

private:
    TimePoint readyAt() const;
    void saveState();
    static std::string secondsText(TimePoint time);  // unix seconds as stored

    RewardClock clock_;
    ClaimLedger* ledger_ = nullptr;
    std::chrono::minutes interval_{60};
    std::vector<Reward> rewards_;
    std::optional<TimePoint> lastClaim_;  // none before the first claim
    int nextIndex_ = 0;
    ListenerList<int> claimed_;
};

}  // namespace sdk
