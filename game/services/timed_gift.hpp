#pragma once
// The gift in the main menu: the timed rewards on its own object, one every interval, given in
// turn. While the next one is on its way the gift shows the time left and takes no tap; once
// it is ready it pulses and a tap opens it: coins go into the save record, with a message.
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/services/reward_ledger.hpp"

namespace sdk {
class TimedRewardsService;
}

namespace game {

class TimedGift : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;      // finds the timed rewards on this object
    void onEnable() override;   // finishes a paid claim; pays the next ones through the ledger
    void onDisable() override;  // stops paying
    void start() override;      // loads the save, binds the controls, shows the state
    void update() override;     // the countdown, and the gift turning ready

    // --- operations ---
    void Claim();    // opens the gift when it is ready: pays, saves, shows the message
    void Refresh();  // ready or counting down, from the timed rewards

    // --- fields ---
    engine::Button* giftButton = nullptr;         // the gift; may carry an MRS_Manager to pulse
    engine::Text* textTimeLeft = nullptr;         // "HH:MM:SS" to the next gift, or readyText
    engine::GameObject* readyBadge = nullptr;     // shown while a gift is ready; optional
    engine::GameObject* panelReward = nullptr;    // the message of an opened gift
    engine::Text* textReward = nullptr;           // what it gave
    engine::Button* buttonCloseReward = nullptr;  // closes the message
    std::string readyText = "OPEN!";              // shown instead of the countdown when ready

private:
    void showReady(bool ready);

    sdk::TimedRewardsService* rewards_ = nullptr;
    RewardLedger ledger_;  // pays each claim into the save first
    int shownReady_ = -1;  // the state last shown: -1 none yet, 0 counting down, 1 ready
};

}  // namespace game
