#pragma once
// Pays a claimed reward into the save record so that the claim and its coins land together or
// not at all. The order of the writes:
//   1. the save: the coins and, as "PendingClaim", the preference values of the claim;
//   2. the preferences: the claim itself (the calendar writes it);
//   3. the save again, without the pending claim.
// Each write must be on disk before the next begins. A process that dies after 1 and before 2
// left coins with a claim the preferences lack: finishPendingClaim() writes that claim at the
// next start, without paying again. One that dies before 1 paid nothing and claimed nothing.
#include "sdk/rewards/claim_ledger.hpp"

namespace game {

class RewardLedger : public sdk::ClaimLedger {
public:
    // Coins of the "Coins" unit go into SaveData.Coins; a reward of 1 or more of any unit is
    // saved, as the panels always did. False when the save could not be written: nothing paid.
    bool pay(const sdk::Reward& reward, const sdk::ClaimRecord& record) override;
    void recorded(bool stored) override;  // the claim is in the preferences: the note goes

private:
    bool saved_ = false;  // this claim's payment went into the save with its note
};

// At start, before the calendars read the preferences: a claim the save says was paid is put
// into the preferences (if they lack it) and the save's note is cleared. Returns whether there
// was one. A failed write leaves the note for the next start.
bool finishPendingClaim();

}  // namespace game
