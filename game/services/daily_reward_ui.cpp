#include "game/services/daily_reward_ui.hpp"

#include <string>

namespace game {

void DailyRewardUI::Initialize() {
    if (textDay) textDay->text = "DAY " + std::to_string(day);
    if (textReward) textReward->text = std::to_string(reward.reward);
    // A reward without a picture of its own keeps the one the cell was drawn with.
    if (imageReward && !reward.sprite.empty())
        if (auto sprite = engine::Texture::load(reward.sprite)) imageReward->sprite = sprite;
}

void DailyRewardUI::Refresh() {
    if (!imageRewardBackground) return;
    switch (state) {
        case DailyRewardState::UNCLAIMED_AVAILABLE:
            imageRewardBackground->sprite = rewardBackgroundAvailable;
            break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE:
            imageRewardBackground->sprite = rewardBackgroundUnavailable;
            break;
        case DailyRewardState::CLAIMED:
            imageRewardBackground->sprite = rewardBackgroundClaimed;
            break;
    }
}

}  // namespace game
