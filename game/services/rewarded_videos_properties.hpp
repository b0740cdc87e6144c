#pragma once
// One offer slot of an offer panel: what its video pays and the controls that show it.
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"

namespace game {

struct Rewarded_Videos_Properties {
    enum class RewardType { coinsBoost = 0, revivePlayer = 1, skipLevel = 2 };

    RewardType rewardType = RewardType::coinsBoost;  // what a watched video pays
    engine::GameObject* rewardPanel = nullptr;       // the panel holding the offer; may be absent
    engine::Button* AdVideoBtn = nullptr;  // tapped to watch; it or a child has "NoVideoAnim"
};

}  // namespace game
