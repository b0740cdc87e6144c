#pragma once
// A claim lands in two files: the calendar's own state in the preference store, and whatever the
// game pays for it in its own save. A ledger lets the game pay first and keep, beside the
// payment, the preference values the claim is about to write; a process that dies between the
// writes then finishes the claim at its next start instead of losing it or paying it twice.
#include <string>
#include <variant>
#include <vector>

#include "sdk/rewards/reward.hpp"

namespace sdk {

// One preference a claim writes.
struct StoredValue {
    std::string key;
    std::variant<int, std::string> value;
    bool operator==(const StoredValue&) const = default;
};
using ClaimRecord = std::vector<StoredValue>;  // every preference one claim writes

class ClaimLedger {
public:
    virtual ~ClaimLedger() = default;
    // Before anything of the claim is stored: pays `reward` and keeps `record` with the payment,
    // on disk. False refuses the claim: nothing was paid and nothing is recorded.
    virtual bool pay(const Reward& reward, const ClaimRecord& record) = 0;
    // After the calendar wrote its store: whether the record reached the disk.
    virtual void recorded(bool stored) = 0;
};

// Puts the record's values into the preference store (in memory; the caller saves).
void applyClaimRecord(const ClaimRecord& record);
// Whether the preference store holds every value of the record already.
bool holdsClaimRecord(const ClaimRecord& record);

}  // namespace sdk
