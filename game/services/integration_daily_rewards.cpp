/*
 * Passes calendar claims on to reward_counter: the claim event carries only a day number, so the
 * callback looks up that day's reward before adding it.
 */
#include "game/services/integration_daily_rewards.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/reward_counter.hpp"
#include "sdk/rewards/daily_rewards_service.hpp"

namespace game {

void IntegrationDailyRewards::onEnable() {
    service_ = gameObject().getComponent<sdk::DailyRewardsService>();
    if (!service_) service_ = world().findObjectOfType<sdk::DailyRewardsService>(true);
    if (!service_) return;
    // The callback captures this, so the id is kept for onDisable to unregister it.
    listener_ =
        service_->calendar().addClaimListener([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::onDisable() {
    if (service_) service_->calendar().removeClaimListener(listener_);
    // Clearing the pointer makes the next onEnable search again.
    service_ = nullptr;
    listener_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    // An absent service and a day without a reward both give an empty optional, which is logged
    // and adds nothing.
    const auto reward = service_ ? service_->calendar().reward(day) : std::nullopt;
    if (!reward) {
        engine::log::warning("Daily rewards: day " + std::to_string(day) + " has no reward");
        return;
    }
    reward_counter::add(*reward);
}

}  // namespace game
