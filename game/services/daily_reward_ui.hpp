#pragma once
// One day cell of the daily-reward panel: the day, what it gives, and whether it can be claimed
// now, is still ahead, or was claimed; its background picture follows that state.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "sdk/rewards/reward.hpp"

namespace game {

class DailyRewardUI : public engine::Component {
public:
    enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

    // --- operations ---
    void Initialize();  // day text "DAY {day}", the reward's picture and amount
    void Refresh();     // the background of the current state

    // --- fields ---
    engine::Text* textDay = nullptr;                 // "DAY 1"…
    engine::Text* textReward = nullptr;              // the amount; may be absent
    engine::Image* imageRewardBackground = nullptr;  // takes one of the three sprites below
    engine::Image* imageReward = nullptr;            // the reward's picture
    std::shared_ptr<engine::Texture> rewardBackgroundAvailable;    // claimable now
    std::shared_ptr<engine::Texture> rewardBackgroundUnavailable;  // still ahead
    std::shared_ptr<engine::Texture> rewardBackgroundClaimed;      // already claimed

    // --- run-time, set by the panel ---
    int day = 0;         // 1 for the first day
    sdk::Reward reward;  // what the day gives
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
};

}  // namespace game
