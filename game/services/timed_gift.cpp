#include "game/services/timed_gift.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/mrs_manager.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"
#include "sdk/tween/tweens.hpp"

namespace game {

void TimedGift::awake() { rewards_ = gameObject().getComponent<sdk::TimedRewardsService>(); }

void TimedGift::onEnable() {
    if (!rewards_) return;
    // Before the rewards read their store at their start: the save, and a claim it says was paid.
    Zorv_SaveLoad::LoadOnce();
    finishPendingClaim();
    rewards_->rewards().setLedger(&ledger_);
}

void TimedGift::onDisable() {
    if (rewards_) rewards_->rewards().setLedger(nullptr);
}

void TimedGift::start() {
    Zorv_SaveLoad::LoadOnce();
    if (rewards_) rewards_->initialize();  // whichever starts first, the rewards are read here
    if (giftButton) giftButton->addListener([this] { Claim(); });
    if (buttonCloseReward) buttonCloseReward->addListener([this] { show(panelReward, false); });
    show(panelReward, false);
    Refresh();
}

void TimedGift::update() {
    if (rewards_) rewards_->rewards().tick();
    Refresh();
}

void TimedGift::Refresh() {
    if (!rewards_) return;
    const sdk::TimedRewards& timed = rewards_->rewards();
    // availableReward gives a negative number while no gift is ready, so 0 already counts as one.
    const bool ready = timed.availableReward() >= 0;
    if (textTimeLeft) textTimeLeft->text = ready ? readyText : timed.timeLeftText();
    // shownReady_ begins at -1, which equals neither 0 nor 1, so the first pass sets the controls
    // in either state.
    if (static_cast<int>(ready) != shownReady_) showReady(ready);
}

void TimedGift::showReady(bool ready) {
    // Stored before the return for a missing button, or Refresh would call this again every frame.
    shownReady_ = ready ? 1 : 0;
    show(readyBadge, ready);
    if (!giftButton) return;
    giftButton->interactable = ready;
    engine::GameObject& gift = giftButton->gameObject();
    if (auto* pulse = gift.getComponent<MRS_Manager>()) pulse->setEnabled(ready);
    if (ready) return;
    // The pulse stops where it stood; the gift waits at its own size.
    if (sdk::Tweens* tweens = sdk::Tweens::current()) tweens->removeAll(gift);
    gift.transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void TimedGift::Claim() {
    if (!rewards_) return;
    if (rewards_->rewards().availableReward() < 0) {
        engine::log::info("Timed gift: not ready; " + rewards_->rewards().timeLeftText() +
                          " to go");
        return;
    }
    // The ledger pays the coins into the save before the claim is recorded; the claim tells the
    // reward total's hook on this object too. None: the payment could not be saved.
    const std::optional<sdk::Reward> reward = rewards_->rewards().claim();
    if (!reward) return;
    show(panelReward, true);
    if (reward->unit == "Coins" && reward->reward > 0) {
        if (textReward) textReward->text = "YOU GOT " + std::to_string(reward->reward) + " COINS";
    } else if (textReward) {
        textReward->text = "You got " + reward->unit + "!";
    }
    Refresh();
}

}  // namespace game
