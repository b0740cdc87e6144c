#pragma once
// The player's choice of the grade zones' colour-blind palette, kept in the preference store
// (not the save file, which keeps its twelve members).
namespace game {

inline constexpr const char* kColourBlindZonesKey = "ColourBlindZones";  // 1: the palette is on

bool ColourBlindZones();            // the stored choice; off until set
void SetColourBlindZones(bool on);  // stores it

}  // namespace game
