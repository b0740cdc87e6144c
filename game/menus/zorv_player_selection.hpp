#pragma once
// The character selection: the configured characters kept in step with their saved records,
// browsing along a sliding row, stat bars, buying locked characters with coins, and going on to
// the next scene with the chosen skin.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "game/menus/player_properties.hpp"
#include "game/menus/player_selection_sounds.hpp"
#include "game/menus/player_selection_ui.hpp"
#include "game/menus/player_stats.hpp"
#include "game/state/scenes.hpp"

namespace engine {
class Texture;
}

namespace game {

class Zorv_PlayerSelection : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;     // keeps the scene's configuration for a reset of the progress
    void onEnable() override;  // a panel shown again reports its start, shows profile and coins
    void start() override;     // the start sequence, then the first character
    void update() override;    // the row glides towards its target

    // --- operations, bound to the selection's controls ---
    void GetPlayerInfo();                // shows the character at playerCounter
    void RightSeletionBtn();             // the next character
    void LeftSelectionBtn();             // the previous character
    void ScrollSelect(int selectIndex);  // jumps to a character; row and arrows stay
    void BuyBtn();                       // opens the buying popup
    void BuyWithCoins();                 // buys the shown character
    void CancelPopup();                  // closes the buying popup
    void BackBtn();                      // reports going back to the menu
    void PlayLevel();                    // confirms the shown character and loads NextScene
    void UpdateStatus();                 // the shown character and the coins again
    void PlayerSelectionSettings();      // sources on and off after the sound settings
    void ReloadRecords();                // after a progress reset: records from the scene again

    // --- settings, in the scene editor's order ---
    PlayerSelection_Sounds soundProps;  // the selection's audio sources
    PlayerSelectionUI uIElements;       // texts, images, controls and panels
    PlayerStats playerStats;            // name and stat bars of the shown character
    std::vector<std::shared_ptr<engine::Texture>> playerAvatars;  // SelectedAvatar indexes this
    std::vector<PlayerProperties> playerProps;      // the characters, in browsing order
    engine::GameObject* selectionSlider = nullptr;  // the row of models; may be absent
    Scenes NextScene = Scenes::MyLevelSelection;    // loaded when the player goes on
    Scenes PreviousScene = Scenes::MyMainMenu;      // not used by the selection
    int SequenceID = 1;                             // not used by the selection
    bool LoadingSequence = false;                   // not used by the selection
    int LoadingSequenceID = 4;                      // not used by the selection

    // --- run-time ---
    int playerCounter = 0;           // index of the shown character
    glm::vec3 sliderPosition{0.0f};  // world position the row moves towards

    static constexpr float kSlotSpacing = 5.0f;  // row distance between two characters
    static constexpr float kSlideSpeed = 30.0f;  // row speed, units per second

private:
    void bringRecordsInStep();        // saved records for every entry; the saved values win
    engine::Routine loadNextScene();  // the background load with its percentage
    void showProfile();               // the profile's name and avatar
    PlayerProperties* shown();  // the entry at playerCounter, pulled into range; null when none

    std::vector<PlayerProperties> configured_;  // the entries as the scene set them
    bool started_ = false;
    bool loading_ = false;  // a load of NextScene is under way
};

}  // namespace game
