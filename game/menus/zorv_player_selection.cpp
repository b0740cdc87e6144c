/*
 * Merges the scene's character list with the saved records, then lets the player browse, buy and
 * confirm a character. awake copies the list before start overwrites it with saved values, and
 * ReloadRecords falls back on that copy. The browsing methods change playerCounter and
 * sliderPosition; GetPlayerInfo redraws texts, bars and buttons from the entry that shown returns,
 * while update moves the row on its own. A purchase changes the entry and its saved record
 * together, so an index must mean the same character in both lists. PlayLevel hands the choice to
 * GameManager and starts the background load.
 */
#include "game/menus/zorv_player_selection.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/menu_scene_start.hpp"
#include "game/services/log_events.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/background_load.hpp"

namespace game {
namespace {

// Stats are percentages: 45 fills the bar to 0.45. An unassigned image is skipped.
void fill(engine::Image* image, int stat) {
    if (image) image->fillAmount = static_cast<float>(stat) / 100.0f;
}

// Zero and negative balances read "000"; 250 reads "250".
std::string coinsText(int32_t coins) { return coins <= 0 ? "000" : std::to_string(coins); }

}  // namespace

void Zorv_PlayerSelection::awake() { configured_ = playerProps; }

void Zorv_PlayerSelection::onEnable() {
    if (!started_) return;  // the first opening reports and shows all from start
    // Each opening of the panel is a visit of its own in the funnel.
    LogEvents::Instance().Event("player_selection_started", "player_selection_started", "started");
    // In the menu's scene the profile and the coins may have changed while the panel was hidden.
    showProfile();
    GetPlayerInfo();
}

void Zorv_PlayerSelection::start() {
    startMenuScene(world(), "player_selection_started");
    show(uIElements.leftBtn, false);
    // A single character has nowhere to browse to.
    if (playerProps.size() <= 1) show(uIElements.rightBtn, false);
    // Has to run before GetPlayerInfo, which would otherwise offer characters for sale by the
    // scene's lock state instead of the saved one.
    bringRecordsInStep();
    PlayerSelectionSettings();
    showProfile();
    // Until this is set, onEnable and ReloadRecords return at once, so neither works on entries
    // that are not yet in step.
    started_ = true;
    GetPlayerInfo();
}

void Zorv_PlayerSelection::update() {
    if (!selectionSlider) return;
    engine::Transform& row = selectionSlider->transform();
    const glm::vec3 from = row.position();
    // The exact comparison is enough to stop, because the last step assigns sliderPosition itself
    // rather than a computed point near it.
    if (from == sliderPosition) return;
    const glm::vec3 way = sliderPosition - from;
    const float distance = glm::length(way);
    const float step = kSlideSpeed * world().time().deltaTime;
    // Moves by a share of the remaining way, without overshooting. At 30 units per second and a
    // 0.02 s frame the step is 0.6: from 5.0 away the row covers 12 percent of the way, from 0.4
    // away it lands on the target.
    row.setPosition(step >= distance ? sliderPosition : from + way * (step / distance));
}

// Works in two passes: first the saved list is completed from the scene, then every entry is
// overwritten from its record. With 3 records and 5 entries, entries 3 and 4 are appended with the
// scene's values. Records beyond the last entry stay untouched.
void Zorv_PlayerSelection::bringRecordsInStep() {
    std::vector<PlayerProps>& saved = SaveData::Instance().Players;
    const size_t count = playerProps.size();
    // Taken before the loop, since push_back makes the saved list grow while it is being compared.
    const size_t before = saved.size();
    for (size_t i = 0; i < count; ++i) {
        const PlayerProperties& entry = playerProps[i];
        if (i >= before) {
            saved.push_back({entry.playerName, entry.playerHealth, entry.playerDamage,
                             entry.playerRange, entry.isLocked});
        } else if (entry.updateNow) {
            // updateNow pushes the scene's name and stats over the saved ones. The lock is left
            // out on purpose of the rule below: a character already bought stays unlocked.
            saved[i].playerName = entry.playerName;
            saved[i].playerRange = entry.playerRange;
            saved[i].playerHealth = entry.playerHealth;
            saved[i].playerDamage = entry.playerDamage;
        }
    }
    // From here on the saved record decides name, stats and lock; only new characters took the
    // scene's lock state.
    for (size_t i = 0; i < count; ++i) {
        PlayerProperties& entry = playerProps[i];
        entry.playerName = saved[i].playerName;
        entry.playerRange = saved[i].playerRange;
        entry.playerHealth = saved[i].playerHealth;
        entry.playerDamage = saved[i].playerDamage;
        entry.isLocked = saved[i].isLocked;
    }
    Zorv_SaveLoad::SaveProgress();
}

void Zorv_PlayerSelection::ReloadRecords() {
    if (!started_) return;  // the first opening brings them in step anyway
    // The entries carry saved values by now, so the scene's own values, locks included, must be
    // put back first; records that are missing are then created from them.
    playerProps = configured_;
    bringRecordsInStep();
    showProfile();
    GetPlayerInfo();
}

// Corrects playerCounter itself, not just the lookup: with 4 characters a counter of 7 becomes 3
// and stays 3. The pointer refers into playerProps, so do not hold it across a change of that
// list's size.
PlayerProperties* Zorv_PlayerSelection::shown() {
    if (playerProps.empty()) return nullptr;
    const int last = static_cast<int>(playerProps.size()) - 1;
    if (playerCounter < 0 || playerCounter > last) {
        const int fixed = std::clamp(playerCounter, 0, last);
        engine::log::warning("Character " + std::to_string(playerCounter) +
                             " does not exist; using " + std::to_string(fixed));
        playerCounter = fixed;
    }
    return &playerProps[playerCounter];
}

void Zorv_PlayerSelection::GetPlayerInfo() {
    if (uIElements.notEnoughCoins) uIElements.notEnoughCoins->setEnabled(false);
    // Set before the lookup, so the coins show even when no character is configured.
    if (uIElements.totalCoins) uIElements.totalCoins->text = coinsText(SaveData::Instance().Coins);
    PlayerProperties* character = shown();
    if (!character) return;
    fill(playerStats.healthFill, character->playerHealth);
    fill(playerStats.damageFill, character->playerDamage);
    fill(playerStats.rangeFill, character->playerRange);
    if (playerStats.playerName) playerStats.playerName->text = character->playerName;
    show(character->playerObject, true);
    // Buying and going on exclude each other: a locked character shows its price and the buy
    // button, an unlocked one only the next button.
    if (character->isLocked) {
        if (uIElements.requiredCoins)
            uIElements.requiredCoins->text = std::to_string(character->unlockCoins);
        show(uIElements.buyBtn, true);
        show(uIElements.nextBtn, false);
    } else {
        show(uIElements.buyBtn, false);
        show(uIElements.nextBtn, true);
    }
}

void Zorv_PlayerSelection::RightSeletionBtn() {
    sliderPosition.x += kSlotSpacing;
    play(soundProps.selectionBtnSFX);
    // An empty list gives -1, so the test below fails and the counter does not move. With 3
    // characters, stepping from 1 to 2 reaches the last and hides the right arrow.
    const int last = static_cast<int>(playerProps.size()) - 1;
    if (playerCounter < last) {
        show(uIElements.leftBtn, true);
        ++playerCounter;
        GetPlayerInfo();
    }
    if (playerCounter == last) show(uIElements.rightBtn, false);
    GameManager::Instance().selectedPlayer = playerCounter;
}

void Zorv_PlayerSelection::LeftSelectionBtn() {
    sliderPosition.x -= kSlotSpacing;
    play(soundProps.selectionBtnSFX);
    if (playerCounter > 0) {
        // After a step to the left there is a next character again, so the right arrow, perhaps
        // hidden at the end of the row, has to come back.
        show(uIElements.rightBtn, true);
        --playerCounter;
        GetPlayerInfo();
    }
    if (playerCounter == 0) show(uIElements.leftBtn, false);
    GameManager::Instance().selectedPlayer = playerCounter;
}

void Zorv_PlayerSelection::ScrollSelect(int selectIndex) {
    const int last = static_cast<int>(playerProps.size()) - 1;
    // The empty list is excluded because std::clamp needs a lower bound no greater than the upper,
    // and last is -1 then.
    if (last >= 0 && (selectIndex < 0 || selectIndex > last)) {
        const int fixed = std::clamp(selectIndex, 0, last);
        engine::log::warning("Character " + std::to_string(selectIndex) +
                             " does not exist; using " + std::to_string(fixed));
        selectIndex = fixed;
    }
    GameManager::Instance().selectedPlayer = selectIndex;
    play(soundProps.selectionBtnSFX);
    playerCounter = selectIndex;
    GetPlayerInfo();
}

void Zorv_PlayerSelection::BuyBtn() {
    play(soundProps.defaultBtnSFX);
    // Only refreshes the price in the popup; coins and lock change in BuyWithCoins.
    if (PlayerProperties* character = shown(); character && uIElements.requiredCoins)
        uIElements.requiredCoins->text = std::to_string(character->unlockCoins);
    show(uIElements.buyingPopup, true);
}

void Zorv_PlayerSelection::BuyWithCoins() {
    PlayerProperties* character = shown();
    if (!character) return;
    SaveData& save = SaveData::Instance();
    if (!character->isLocked) {
        // Nothing to buy: a character owned already never costs coins twice.
        show(uIElements.buyingPopup, false);
        return;
    }
    // A balance equal to the price is enough: 500 coins buy a character for 500 and leave 0. On
    // refusal the popup stays open with the notice showing.
    if (save.Coins < character->unlockCoins) {
        if (uIElements.notEnoughCoins) uIElements.notEnoughCoins->setEnabled(true);
        return;
    }
    play(soundProps.purchasingSFX);
    show(uIElements.buyingPopup, false);
    // Guarantees that a record exists at playerCounter before it is indexed below. The call
    // rewrites entries in place, so character stays valid.
    if (save.Players.size() < playerProps.size()) bringRecordsInStep();
    save.Coins -= character->unlockCoins;
    save.Players[playerCounter].isLocked = false;
    // The entry needs the same change as the record, since GetPlayerInfo reads the lock from the
    // entry.
    character->isLocked = false;
    // Saved once coins and lock have both changed, so the stored progress never has one without
    // the other.
    Zorv_SaveLoad::SaveProgress();
    GetPlayerInfo();
    if (uIElements.totalCoins) uIElements.totalCoins->text = std::to_string(save.Coins);
}

void Zorv_PlayerSelection::CancelPopup() {
    play(soundProps.defaultBtnSFX);
    if (uIElements.notEnoughCoins) uIElements.notEnoughCoins->setEnabled(false);
    show(uIElements.buyingPopup, false);
}

void Zorv_PlayerSelection::BackBtn() {
    play(soundProps.backBtnSFX);
    LogEvents::Instance().Event("player_selection_to_main_menu", "player_selection_to_main_menu",
                                "completed");
}

void Zorv_PlayerSelection::PlayLevel() {
    // A second tap while the scene loads would start a second load and strand the first.
    if (loading_) return;
    LogEvents::Instance().Event("player_selection_to_level_selection",
                                "player_selection_to_level_selection", "completed");
    GameManager& session = GameManager::Instance();
    session.SessionStatus = 1;
    session.selectedPlayer = 0;
    // The confirmed character travels on as selectedTexture, while selectedPlayer, which the
    // browsing methods set to the shown index, goes back to 0.
    session.selectedTexture = playerCounter;
    show(uIElements.loadingPanel, true);
    loading_ = true;
    startRoutine(loadNextScene());
}

engine::Routine Zorv_PlayerSelection::loadNextScene() {
    play(soundProps.nextBtnSFX);
    auto load = startSceneLoad(sceneName(NextScene));
    // Polls once per frame until the load finishes or reports an error. After a success loading_
    // stays true, so further taps are still ignored.
    while (!load->isDone && load->error.empty()) {
        showLoadProgress(load->progress, uIElements.loadProgressText, uIElements.loadingFillBar);
        co_await engine::NextFrame{};
    }
    if (!load->error.empty()) {
        // The error is logged; the player gets the selection back instead of a stuck bar.
        show(uIElements.loadingPanel, false);
        loading_ = false;
    }
}

void Zorv_PlayerSelection::UpdateStatus() {
    GetPlayerInfo();
    if (uIElements.totalCoins)
        uIElements.totalCoins->text = std::to_string(SaveData::Instance().Coins);
}

void Zorv_PlayerSelection::PlayerSelectionSettings() {
    const SaveData& save = SaveData::Instance();
    // Music follows isMusic and the five effects follow isSound, each on its own; unassigned
    // sources are skipped.
    if (soundProps.bgMusic) soundProps.bgMusic->setEnabled(save.isMusic);
    for (engine::AudioSource* source :
         {soundProps.defaultBtnSFX, soundProps.nextBtnSFX, soundProps.backBtnSFX,
          soundProps.selectionBtnSFX, soundProps.purchasingSFX})
        if (source) source->setEnabled(save.isSound);
}

void Zorv_PlayerSelection::showProfile() {
    const SaveData& save = SaveData::Instance();
    if (uIElements.profileName) uIElements.profileName->text = save.ProfileName;
    if (!uIElements.profileImg || playerAvatars.empty()) return;
    const int last = static_cast<int>(playerAvatars.size()) - 1;
    // Only this local copy is pulled into range: with 6 avatars a saved 9 shows avatar 5, and the
    // save keeps its 9.
    int index = save.SelectedAvatar;
    if (index < 0 || index > last) {
        index = std::clamp(index, 0, last);
        engine::log::warning("Avatar " + std::to_string(save.SelectedAvatar) +
                             " does not exist; using " + std::to_string(index));
    }
    uIElements.profileImg->sprite = playerAvatars[index];
}

}  // namespace game
