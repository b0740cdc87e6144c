#pragma once
// The level selection: the grid of normal levels, which open one after another as the player
// wins them, and the events, which open in list order for coins. Confirming a level hands its
// index to the race and loads the gameplay scene behind the loading panel.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "game/menus/level_selection_sounds.hpp"
#include "game/menus/level_selection_ui.hpp"
#include "game/menus/normal_level_properties.hpp"
#include "game/menus/special_level_properties.hpp"
#include "game/state/scenes.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Zorv_LevelSelection : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;   // event, clocks, save, coins, sound and music, buttons, states, ad
    void update() override;  // the back key goes back at once

    // --- operations (bound to the scene's controls) ---
    void NormalLevels();             // the levels tab
    void SpecialEvents();            // the events tab, with the coins
    void UnlockBtn(int levelIndex);  // opens the unlock panel, for the first locked event
    void PurchaseWithCoins();        // buys the event of the open unlock panel
    void CancleBtn();                // closes the unlock panel
    void PlayLevel();                // confirms the highlighted level and loads the race
    void BackBtn();                  // back to PreviousScene at once
    void UpdateStatus();             // coins and level states again
    void SoundsInitialization();     // the scene's own music in place of one kept from before

    // --- the steps behind them ---
    void SetColors();                // the highlighted level green, the others white
    void CheckLevelStatus();         // pictures, numbers, prices and locks from the save
    engine::Routine LoadingScene();  // optional interstitial, then the background load

    // --- settings, in the scene editor's order ---
    LevelSelection_Sounds soundProps;                       // audio sources
    LevelSelectionUI levelSelectionUI;                      // panels, pictures, texts
    std::vector<NormalLevelProperties> normalLevelProps;    // the normal levels in order
    std::vector<SpecialLevelProperties> specialLevelProps;  // the events in order
    Scenes PreviousScene = Scenes::MyMainMenu;              // loaded when the player goes back
    Scenes NextScene = Scenes::MyGamePlay;                  // loaded when a level is confirmed
    int SequenceID = 2;                                     // interstitial placement at start
    bool LoadingSequence = false;                           // interstitial before the load
    int LoadingSequenceID = 4;                              // placement of that interstitial

    // --- run-time ---
    int selectedLevel = 0;     // index of the highlighted normal level
    int lockedLevelIndex = 0;  // event whose unlock panel is open

private:
    void attachClickHandlers();
    int levelsUnlocked() const;    // LevelsUnlocked within the grid, warned when not
    int eventsUnlocked() const;    // EventsUnlocked within the list, warned when not
    int firstLockedEvent() const;  // the one event that can be bought now; the list size if none
    static engine::GameObject* priceHolder(const SpecialLevelProperties& event);

    bool loading_ = false;         // the race is loading; a second confirm waits for it
    std::shared_ptr<bool> alive_;  // the click handlers' hold on this controller
};

}  // namespace game
