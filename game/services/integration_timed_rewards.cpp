/*
 * Passes timed-reward claims on to reward_counter: the claim event carries only an index, so the
 * callback looks up the reward behind it before adding it.
 */
#include "game/services/integration_timed_rewards.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/reward_counter.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"

namespace game {

void IntegrationTimedRewards::onEnable() {
    service_ = gameObject().getComponent<sdk::TimedRewardsService>();
    if (!service_) service_ = world().findObjectOfType<sdk::TimedRewardsService>(true);
    if (!service_) return;
    // The id returned here is what onDisable needs to take this callback, which captures this, off
    // the list.
    listener_ = service_->rewards().addClaimListener(
        [this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::onDisable() {
    if (service_) service_->rewards().removeClaimListener(listener_);
    // Forgetting the service makes the next onEnable look for one afresh.
    service_ = nullptr;
    listener_ = 0;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    // Without a service, or with an index that has no reward, the optional is empty and the total
    // stays unchanged.
    const auto reward = service_ ? service_->rewards().reward(index) : std::nullopt;
    if (!reward) {
        engine::log::warning("Timed rewards: reward " + std::to_string(index) + " does not exist");
        return;
    }
    reward_counter::add(*reward);
}

}  // namespace game
