#pragma once
// What a scene controller offers the rewarded offers for a coin video watched in its scene.
// The main menu's controller implements it; services never include the menus.
namespace game {

class CoinRewardReceiver {
public:
    virtual ~CoinRewardReceiver() = default;
    virtual void GetCoins() = 0;  // pays the menu's coin reward, saves and shows the balance
};

}  // namespace game
