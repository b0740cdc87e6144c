#pragma once
// The main menu: coins, the player's profile, the four settings, the coin reward of the menu's
// rewarded video, the store's links, a reset of the progress and quitting.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "game/menus/main_menu_ui.hpp"
#include "game/menus/settings_props.hpp"
#include "game/services/coin_reward_receiver.hpp"
#include "game/state/scenes.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Texture;
}  // namespace engine

namespace game {

class Zorv_PlayerSelection;

class Zorv_MainMenu : public engine::Component, public CoinRewardReceiver {
public:
    // --- lifecycle ---
    void awake() override;   // hides the banner
    void start() override;   // the start sequence: event, clocks, save file, display, settings, ads
    void update() override;  // follows coins paid by other panels; reports returns to the menu

    // --- display and settings ---
    void InitializeUI();        // panels, coins and profile as the save holds them
    void SettingsAdjustment();  // indicators and sources after the settings, then save

    // --- operations, bound to the menu's controls ---
    void PlayBtn();                      // reports leaving the menu for the character selection
    void AdjustSound();                  // sound effects on or off
    void AdjustMusic();                  // music on or off
    void AdjustVibration();              // vibration on or off
    void AdjustColourBlind();            // the zones' colour-blind palette on or off
    void RightControls();                // action control on the right
    void LeftControls();                 // action control on the left
    void ShowProfile();                  // from the menu to the profile panel
    void SelectAvatar(int avatarIndex);  // picks an avatar; saved with the profile
    void CreateProfile();                // confirms name and avatar
    void GetCoins() override;            // the coin video's 500 coins
    void UpdateStatus();                 // coins as they are now
    void RateUs();                       // the store's rating page
    void MoreFunBtn();                   // the publisher's other games
    void Exit();                         // quits the app
    void ResetSaveData();                // a new game
    void ClickSound();                   // the click of controls that only open and close panels

    // --- settings, in the scene editor's order ---
    Zorv_PlayerSelection* playerSelection = nullptr;  // the selection in this scene, if any
    std::vector<std::shared_ptr<engine::Texture>> playerAvatars;  // SelectedAvatar indexes this
    Settings_Props settingsProps;                   // on and off indicators of the settings
    MainMenu_UI menu_UI;                            // panels, texts and images
    Scenes NextScene = Scenes::MyPlayerSelection;   // not used by the menu
    int SequenceID = 0;                             // ad placement of the menu
    engine::AudioSource* bgMusic = nullptr;         // the menu's own background music
    engine::AudioSource* defaultBtn_SFX = nullptr;  // click of the menu's controls
    engine::AudioSource* playBtn_SFX = nullptr;     // sound of the play control
    // The menu's small panels (offers, gift, promotion, daily rewards): hidden when the scene
    // opens on the character selection.
    std::vector<engine::GameObject*> menuPopups;

private:
    void applySettings();               // SettingsAdjustment without the save
    void showAvatar();                  // the chosen avatar in both profile images
    void showCoins(bool atStart);       // "000" for no coins only at start
    int avatarIndex(int wanted) const;  // a usable index of playerAvatars, or -1 when none
    void takeOverMusic();               // silences music carried over from an earlier scene
    void clearTypedName();              // empties the name field of the profile panel
    void openOnSelection();  // the scene loaded as the character selection shows that panel
    void reportReturns();    // main_menu_started each time the player comes back from the runners

    int shownCoins_ = 0;      // the coins the menu's text shows
    bool menuSeen_ = false;   // the menu panel has shown since the scene started
    bool menuShown_ = false;  // it showed last frame
    bool selecting_ = false;  // the character selection has shown since the menu panel last did
};

}  // namespace game
