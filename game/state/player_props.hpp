#pragma once
// One character's persistent record; entry i of SaveData::Players belongs to character i.
#include <cstdint>
#include <string>

struct PlayerProps {
    std::string playerName;    // the character's name; empty is no text
    int32_t playerHealth = 0;  // health stat, 0 to 100
    int32_t playerDamage = 0;  // damage stat, 0 to 100
    int32_t playerRange = 0;   // range stat, 0 to 100
    bool isLocked = true;      // the character must still be bought

    bool operator==(const PlayerProps&) const = default;
};
