#pragma once
// The daily-reward panel: one cell per day of the calendar, the claim of the day's reward with
// its message, and the countdown to the next one. It opens by itself once the calendar on the
// same object is ready and has something to claim. Coin rewards go into the save record, paid
// through the ledger before the calendar records the claim.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/text.hpp"
#include "game/services/daily_reward_ui.hpp"
#include "game/services/reward_ledger.hpp"

namespace sdk {
class DailyRewardsService;
}

namespace game {

class DailyRewardsInterface : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;      // hides the panel, finds the calendar on this object
    void onEnable() override;   // finishes a paid claim; listens to the calendar's events
    void onDisable() override;  // stops listening
    void start() override;      // builds the day cells, binds the controls, refreshes
    void update() override;     // once the calendar is ready: the countdown

    // --- operations ---
    void Claim();                // claims the day's reward, then refreshes
    void Refresh();              // day cells, buttons and prompt from the calendar
    void UpdateCountdown();      // the time to the next reward, while none is claimable
    void OnClaimPrize(int day);  // the calendar granted a (paid) day: message and balance
    void OnInitialize(bool error, const std::string& message);  // the calendar is ready

    // --- fields ---
    engine::GameObject* canvas = nullptr;          // the panel's root; hidden until it opens
    engine::GameObject* iconAd = nullptr;          // hidden while a reward is claimable; optional
    engine::Text* totalCoins = nullptr;            // coin balance on the panel; optional
    std::vector<engine::GameObject*> dailyReward;  // day cells; cell i is day i + 1
    std::vector<engine::Button*> dailyRewardBtns;  // claim button of each day, may pulse
    engine::LayoutGroup* dailyRewardsGroup = nullptr;  // parent of the day cells
    engine::Button* buttonClaim = nullptr;             // claims the available reward
    engine::Button* buttonClose = nullptr;             // closes the panel, showing iconAd
    engine::Button* buttonCloseWindow = nullptr;       // closes the panel
    engine::Button* buttonCloseReward = nullptr;       // closes the reward message
    engine::GameObject* panelReward = nullptr;         // the reward message
    engine::Text* textReward = nullptr;                // what was given
    engine::Image* imageReward = nullptr;              // its picture
    engine::Text* textTimeDue = nullptr;               // countdown or claim prompt
    bool isDebug = false;                              // shows the test panel
    engine::GameObject* panelDebug = nullptr;          // the test panel
    engine::Button* buttonAdvanceDay = nullptr;        // moves the calendar's clock a day on
    engine::Button* buttonAdvanceHour = nullptr;       // an hour on
    engine::Button* buttonReset = nullptr;             // forgets every claim
    engine::Button* buttonReloadScene = nullptr;       // loads the running scene again
    bool readyToClaim = false;  // a reward is claimable now; the countdown waits meanwhile
    std::vector<DailyRewardUI*> dailyRewardsUI;        // the day cells, filled at start
    sdk::DailyRewardsService* dailyRewards = nullptr;  // the calendar on this object

private:
    void buildCells();
    void bindControls();
    void advanceClock(int seconds);
    void resetCalendar();
    void reloadScene();
    void closePanel(bool showAdIcon);

    RewardLedger ledger_;  // pays each claim into the save first
    int claimListener_ = 0;
    int initializedListener_ = 0;
    bool calendarReady_ = false;  // initialized without error: the countdown runs
};

}  // namespace game
