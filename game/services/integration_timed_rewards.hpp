#pragma once
// Adds every claimed timed reward to the reward total ("MY_REWARD_KEY") while it is enabled.
// It listens to the timed rewards on its own object, else to the first one in the scene.
#include "engine/core/component.hpp"

namespace sdk {
class TimedRewardsService;
}

namespace game {

class IntegrationTimedRewards : public engine::Component {
public:
    // --- lifecycle ---
    void onEnable() override;   // listens to the timed rewards' claims
    void onDisable() override;  // stops listening

    // --- operations ---
    void OnClaimPrizeTimedRewards(int index);  // index counts from 0

private:
    sdk::TimedRewardsService* service_ = nullptr;
    int listener_ = 0;
};

}  // namespace game
