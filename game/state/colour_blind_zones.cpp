#include "game/state/colour_blind_zones.hpp"

#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"

namespace game {

bool ColourBlindZones() {
    return engine::Preferences::instance().getInt(kColourBlindZonesKey, 0) == 1;
}

void SetColourBlindZones(bool on) {
    auto& store = engine::Preferences::instance();
    store.setInt(kColourBlindZonesKey, on ? 1 : 0);
    // A setting holds from the moment it is chosen, as the save file's do.
    if (auto saved = store.flush(); !saved)
        engine::log::error("colour-blind setting: " + saved.error());
}

}  // namespace game
