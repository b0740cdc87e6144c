#include "game/services/reward_ledger.hpp"

#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"
#include "game/state/coins.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace game {

bool RewardLedger::pay(const sdk::Reward& reward, const sdk::ClaimRecord& record) {
    saved_ = false;
    if (reward.reward < 1) return true;  // nothing to pay, nothing to save
    SaveData& save = SaveData::Instance();
    const int32_t coinsBefore = save.Coins;
    sdk::ClaimRecord noteBefore = save.PendingClaim;
    if (reward.unit == "Coins") save.Coins = addCoins(save.Coins, reward.reward);
    save.PendingClaim = record;
    if (!Zorv_SaveLoad::SaveDurably()) {
        // Not on disk: the claim is refused, so memory must not hold the coins either.
        save.Coins = coinsBefore;
        save.PendingClaim = std::move(noteBefore);
        return false;
    }
    saved_ = true;
    return true;
}

void RewardLedger::recorded(bool stored) {
    if (!saved_) return;
    saved_ = false;
    // Not stored: the note stays in every later save and the next start writes the claim.
    if (!stored) return;
    SaveData::Instance().PendingClaim.clear();
    // A failure here only leaves the note in the file; the next save of any kind drops it, and
    // finishing a claim the preferences already hold changes nothing.
    Zorv_SaveLoad::SaveProgress();
}

bool finishPendingClaim() {
    SaveData& save = SaveData::Instance();
    if (save.PendingClaim.empty()) return false;
    if (!sdk::holdsClaimRecord(save.PendingClaim)) {
        sdk::applyClaimRecord(save.PendingClaim);
        if (auto written = engine::Preferences::instance().save(); !written) {
            engine::log::warning("a paid reward's claim is not recorded yet: " + written.error());
            return true;
        }
        engine::log::info("a reward paid before the game stopped is now recorded as claimed");
    }
    save.PendingClaim.clear();
    Zorv_SaveLoad::SaveProgress();
    return true;
}

}  // namespace game
