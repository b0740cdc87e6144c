#pragma once
// One special level (event), set in the scene. Events unlock in list order, by coins.
namespace engine {
class Button;
}

namespace game {

struct SpecialLevelProperties {
    // How an event is unlocked.
    enum class UnlockType {
        none = 0,       // cannot be bought and shows no price
        withCoins = 1,  // shows and takes its coin price
    };

    static constexpr int kMaxUnlockCoins = 100000;  // the dearest event a scene may configure

    engine::Button* gamelLevel =
        nullptr;           // the event's button; its first child is the price holder
    bool isLocked = true;  // configured locked; false frees the first event
    UnlockType unlockType = UnlockType::none;  // whether it is bought with coins
    int unlockCoins = 0;                       // coin price, 0 to kMaxUnlockCoins
};

}  // namespace game
