/*
 * Turns the state of the calendar in DailyRewardsService into the panel's cells, buttons and
 * texts, and pays claimed coins into SaveData. A click goes to Claim, which asks the calendar; the
 * calendar reports back through the claim listener, and OnClaimPrize shows the message, adds the
 * coins and saves. Refresh redraws the cells and claim controls and sets readyToClaim, which tells
 * UpdateCountdown whether to run. awake has to find the service before onEnable adds the
 * listeners, and start initializes the calendar after both, so its ready event is heard.
 */
#include "game/services/daily_rewards_interface.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_manager.hpp"
#include "game/state/balance_text.hpp"
#include "game/state/coins.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/mrs_manager.hpp"
#include "sdk/rewards/daily_rewards_service.hpp"
#include "sdk/tween/tweens.hpp"

namespace game {

namespace {

// A control left unset in the scene is skipped, so the panel works with fewer buttons.
void onClick(engine::Button* button, std::function<void()> action) {
    if (button) button->addListener(std::move(action));
}

// A day button at rest: no pulse, no tween left over, its own size.
void quiet(engine::Button& button) {
    button.interactable = false;
    engine::GameObject& object = button.gameObject();
    // Pulse and tweens are stopped before the scale is set, or they could change the size again
    // afterwards.
    if (auto* pulse = object.getComponent<MRS_Manager>()) pulse->setEnabled(false);
    if (sdk::Tweens* tweens = sdk::Tweens::current()) tweens->removeAll(object);
    object.transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

std::string upper(std::string text) {
    // toupper needs a value in the range of unsigned char; a plain char can be negative, as for a
    // UTF-8 byte, and passing that is undefined behaviour.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void DailyRewardsInterface::awake() {
    show(canvas, false);
    dailyRewards = gameObject().getComponent<sdk::DailyRewardsService>();
}

void DailyRewardsInterface::onEnable() {
    if (!dailyRewards) return;
    sdk::DailyRewards& calendar = dailyRewards->calendar();
    claimListener_ = calendar.addClaimListener([this](int day) { OnClaimPrize(day); });
    initializedListener_ = calendar.addInitializedListener(
        [this](bool error, const std::string& message) { OnInitialize(error, message); });
}

void DailyRewardsInterface::onDisable() {
    if (!dailyRewards) return;
    // Both listeners capture this, so they have to come off with the ids onEnable stored, or the
    // calendar would go on calling a disabled panel.
    dailyRewards->calendar().removeClaimListener(claimListener_);
    dailyRewards->calendar().removeInitializedListener(initializedListener_);
    claimListener_ = initializedListener_ = 0;
}

void DailyRewardsInterface::start() {
    // The save has to be loaded before the balance is read from it.
    Zorv_SaveLoad::LoadOnce();
    if (totalCoins) totalCoins->text = balanceText(SaveData::Instance().Coins);
    // The cells need the calendar's days; whichever of the two starts first, it is ready here.
    if (dailyRewards) {
        // Should the ready event come during this call, OnInitialize refreshes an empty cell list;
        // the Refresh further down then gives the cells their states.
        dailyRewards->initialize();
        if (isDebug) dailyRewards->calendar().useStoredDebugOffset();
    }
    buildCells();
    show(panelDebug, isDebug);
    show(buttonClose, false);
    bindControls();
    Refresh();
    // A day button doesn't pass its day: it runs the same Claim as buttonClaim, and the calendar
    // picks the reward.
    for (engine::Button* button : dailyRewardBtns) onClick(button, [this] { Claim(); });
}

void DailyRewardsInterface::update() {
    if (calendarReady_) UpdateCountdown();
}

void DailyRewardsInterface::buildCells() {
    if (!dailyRewards) return;
    const sdk::DailyRewards& calendar = dailyRewards->calendar();
    for (int day = 1; day <= calendar.rewardCount(); ++day) {
        // With 7 days and 5 cells, days 1 to 5 are built, then day 6 logs the warning and ends the
        // loop.
        if (day > static_cast<int>(dailyReward.size())) {
            engine::log::warning("Daily rewards '" + gameObject().path() +
                                 "': " + std::to_string(calendar.rewardCount()) + " days but " +
                                 std::to_string(dailyReward.size()) +
                                 " day cells; the later days are not shown");
            break;
        }
        engine::GameObject* object = dailyReward[static_cast<size_t>(day - 1)];
        auto* cell = object ? object->getComponent<DailyRewardUI>() : nullptr;
        if (!cell) {
            engine::log::warning("Daily rewards '" + gameObject().path() + "': day " +
                                 std::to_string(day) + " has no DailyRewardUI cell");
            // A skipped day leaves dailyRewardsUI shorter than the calendar, so code that walks it
            // takes the day from cell->day, not from the index.
            continue;
        }
        if (dailyRewardsGroup) object->setParent(&dailyRewardsGroup->gameObject(), false);
        object->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        cell->day = day;
        cell->reward = calendar.reward(day).value_or(sdk::Reward{});
        // Initialize writes day and reward into the cell's texts, so both are set first.
        cell->Initialize();
        dailyRewardsUI.push_back(cell);
    }
}

void DailyRewardsInterface::bindControls() {
    onClick(buttonClaim, [this] { Claim(); });
    onClick(buttonCloseReward, [this] { show(panelReward, false); });
    onClick(buttonClose, [this] { closePanel(true); });
    onClick(buttonCloseWindow, [this] { closePanel(false); });
    onClick(buttonAdvanceDay, [this] { advanceClock(24 * 60 * 60); });
    onClick(buttonAdvanceHour, [this] { advanceClock(60 * 60); });
    onClick(buttonReset, [this] { resetCalendar(); });
    onClick(buttonReloadScene, [this] { reloadScene(); });
}

void DailyRewardsInterface::Claim() {
    if (dailyRewards) dailyRewards->calendar().claim();
    // Refresh normally sets this flag anew; without a calendar it returns early, and the flag
    // stays false.
    readyToClaim = false;
    Refresh();
}

void DailyRewardsInterface::Refresh() {
    if (!dailyRewards) return;
    const sdk::DailyRewards& calendar = dailyRewards->calendar();
    const int available = calendar.availableReward();
    const int last = calendar.lastReward();
    const int buttons = static_cast<int>(dailyRewardBtns.size());
    // Days count from 1 and the buttons from 0. Day 0, which means nothing is available, and days
    // past the last button give null.
    auto buttonOf = [&](int day) {
        return day >= 1 && day <= buttons ? dailyRewardBtns[static_cast<size_t>(day - 1)] : nullptr;
    };
    for (DailyRewardUI* cell : dailyRewardsUI) {
        const int day = cell->day;
        // Every cell's button is quieted first, so a pulse from an earlier refresh stops once
        // another day, or none, is available.
        if (engine::Button* button = buttonOf(day)) quiet(*button);
        // With available 3 and last 2, cells 1 and 2 become claimed, 3 available and 4 onwards
        // still ahead. With available 0 no cell matches, and last alone separates claimed from
        // ahead.
        if (day == available) {
            cell->state = DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE;
            if (engine::Button* button = buttonOf(available)) {
                button->interactable = true;
                if (auto* pulse = button->gameObject().getComponent<MRS_Manager>())
                    pulse->setEnabled(true);
            }
        } else {
            cell->state = day <= last ? DailyRewardUI::DailyRewardState::CLAIMED
                                      : DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE;
        }
        cell->Refresh();
    }
    // The calendar decides, so a day without a cell of its own can still be claimed.
    const bool claimable = available > 0;
    show(buttonClaim, claimable);
    // Claim and close buttons swap places: buttonClose stays hidden until the reward is taken,
    // while buttonCloseWindow isn't touched here.
    show(buttonClose, !claimable);
    if (claimable) {
        if (textTimeDue) textTimeDue->text = "You can claim your reward!";
        show(iconAd, false);
    }
    // While this is true UpdateCountdown returns at once, so the claim prompt isn't overwritten by
    // the countdown.
    readyToClaim = claimable;
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
    // On an error calendarReady_ isn't set, so update doesn't start the countdown, and the panel
    // isn't opened from here.
    if (error) {
        engine::log::warning("Daily rewards not ready: " + message);
        return;
    }
    calendarReady_ = true;
    // Refreshing before the canvas is shown lets the panel open with its cells and buttons already
    // right.
    Refresh();
    const sdk::DailyRewards& calendar = dailyRewards->calendar();
    if (calendar.keepOpen() || calendar.availableReward() > 0) show(canvas, true);
    UpdateCountdown();
}

void DailyRewardsInterface::UpdateCountdown() {
    if (readyToClaim || !dailyRewards) return;
    const sdk::DailyRewards& calendar = dailyRewards->calendar();
    // When the time runs out, Refresh asks the calendar and has the last word on readyToClaim: if
    // no reward is available yet, the flag drops back to false and the next update tries again.
    if (calendar.timeLeft() <= std::chrono::seconds(0)) {
        readyToClaim = true;
        Refresh();
        return;
    }
    if (textTimeDue)
        textTimeDue->text = "Come back in " + calendar.timeLeftText() + " for your next reward";
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    const std::optional<sdk::Reward> reward =
        dailyRewards ? dailyRewards->calendar().reward(day) : std::nullopt;
    if (!reward) {
        engine::log::warning("Daily rewards: day " + std::to_string(day) + " has no reward");
        return;
    }
    show(panelReward, true);
    if (imageReward && !reward->sprite.empty())
        if (auto sprite = engine::Texture::load(reward->sprite)) imageReward->sprite = sprite;
    // A reward without an amount is announced by its unit alone, and nothing is paid or saved:
    // amount 0 with unit "Hat" gives "You got Hat!".
    if (reward->reward < 1) {
        if (textReward) textReward->text = "You got " + reward->unit + "!";
        return;
    }
    if (reward->unit == "Coins") {
        SaveData& save = SaveData::Instance();
        save.Coins = addCoins(save.Coins, reward->reward);
        if (totalCoins) totalCoins->text = balanceText(save.Coins);
    }
    // Only coins are paid here; another unit is named as it is, not passed off as coins.
    const std::string unit = reward->unit == "Coins" ? "COINS" : upper(reward->unit);
    // 50 of "Coins" reads "YOU GOT 50 COINS", and 2 of "gems" reads "YOU GOT 2 GEMS".
    if (textReward) textReward->text = "YOU GOT " + std::to_string(reward->reward) + " " + unit;
    Zorv_SaveLoad::SaveProgress();
}

void DailyRewardsInterface::advanceClock(int seconds) {
    if (!dailyRewards) return;
    sdk::DailyRewards& calendar = dailyRewards->calendar();
    // Steps add up on the offset already set: a day and then an hour put the clock 86400 + 3600 =
    // 90000 seconds ahead.
    calendar.setDebugOffset(calendar.debugOffset() + std::chrono::seconds(seconds));
    Refresh();
}

void DailyRewardsInterface::resetCalendar() {
    if (!dailyRewards) return;
    // Forgetting the claims also forgets the last claim's date, so day 1 is claimable at once.
    dailyRewards->calendar().reset();
    dailyRewards->calendar().setDebugOffset(std::chrono::seconds(0));
    // With the flag down, the next update runs UpdateCountdown again, and that calls Refresh once
    // no time is left, so the cells are redrawn from there.
    readyToClaim = false;
}

void DailyRewardsInterface::reloadScene() {
    if (engine::SceneManager* scenes = engine::SceneManager::current())
        scenes->loadScene(scenes->activeSceneName());
}

// buttonClose passes true and brings back iconAd, which Refresh hides while a reward is claimable;
// buttonCloseWindow passes false and leaves the icon as it was.
void DailyRewardsInterface::closePanel(bool showAdIcon) {
    show(canvas, false);
    if (showAdIcon) show(iconAd, true);
}

}  // namespace game
