/*
 * Writes a claim's values into the preference store and checks whether they are all there,
 * choosing int or string by what each entry holds.
 */
#include "sdk/rewards/claim_ledger.hpp"

#include "engine/io/preferences.hpp"

namespace sdk {

void applyClaimRecord(const ClaimRecord& record) {
    engine::Preferences& prefs = engine::Preferences::instance();
    for (const StoredValue& entry : record) {
        if (const int* number = std::get_if<int>(&entry.value))
            prefs.setInt(entry.key, *number);
        else
            prefs.setString(entry.key, std::get<std::string>(entry.value));
    }
}

// An empty record counts as held.
bool holdsClaimRecord(const ClaimRecord& record) {
    engine::Preferences& prefs = engine::Preferences::instance();
    for (const StoredValue& entry : record) {
        if (!prefs.hasKey(entry.key)) return false;
        // If 5 is recorded but getInt can only return its fallback, the second call gives ~5 = -6
        // and the mismatch shows.
        if (const int* number = std::get_if<int>(&entry.value)) {
            // Any int differs from one of these two fallbacks.
            if (prefs.getInt(entry.key, *number) != *number ||
                prefs.getInt(entry.key, ~*number) != *number)
                return false;
        } else if (prefs.getString(entry.key, "\x01") != std::get<std::string>(entry.value) ||
                   prefs.getString(entry.key, "\x02") != std::get<std::string>(entry.value)) {
            return false;
        }
    }
    return true;
}

}  // namespace sdk
