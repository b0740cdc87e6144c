#pragma once
// One character of the selection as the scene configures it; entry i belongs to the saved
// record SaveData::Players[i].
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct PlayerProperties {
    std::string playerName;                      // the character's name
    int playerHealth = 0;                        // health stat, 0 to 100
    int playerDamage = 0;                        // damage stat, 0 to 100
    int playerRange = 0;                         // range stat, 0 to 100
    engine::GameObject* playerObject = nullptr;  // its model in the sliding row; may be absent
    bool isLocked = false;                       // lock state a new saved record starts with
    int unlockCoins = 0;                         // price in coins, 0 to 100000
    bool updateNow = false;                      // name and stats onto the record each opening
};

}  // namespace game
