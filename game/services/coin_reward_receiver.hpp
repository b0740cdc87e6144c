#pragma once
// What a scene controller offers the rewarded offers for a coin video watched in its scene.
// The main menu's and the race's controllers implement it; services never include either.
namespace game {

class CoinRewardReceiver {
public:
    virtual ~CoinRewardReceiver() = default;
    virtual void GetCoins() = 0;  // pays the scene's coin reward, saves and shows the balance
};

}  // namespace game
