#pragma once
// Adds every claimed daily reward to the reward total ("MY_REWARD_KEY") while it is enabled.
// It listens to the calendar on its own object, else to the first one in the scene.
#include "engine/core/component.hpp"

namespace sdk {
class DailyRewardsService;
}

namespace game {

class IntegrationDailyRewards : public engine::Component {
public:
    // --- lifecycle ---
    void onEnable() override;   // listens to the calendar's claims
    void onDisable() override;  // stops listening

    // --- operations ---
    void OnClaimPrizeDailyRewards(int day);  // day counts from 1

private:
    sdk::DailyRewardsService* service_ = nullptr;
    int listener_ = 0;
};

}  // namespace game
