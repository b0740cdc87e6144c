#include "game/state/colour_blind_zones.hpp"

#include "engine/io/preferences.hpp"

namespace game {

bool ColourBlindZones() {
    return engine::Preferences::instance().getInt(kColourBlindZonesKey, 0) == 1;
}

void SetColourBlindZones(bool on) {
    engine::Preferences::instance().setInt(kColourBlindZonesKey, on ? 1 : 0);
}

}  // namespace game
