#pragma once
// The level selection's panels, pictures and texts, set in the scene.
#include <memory>

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

struct LevelSelectionUI {
    engine::GameObject* loadingPanel = nullptr;       // covers the screen while the race loads
    engine::GameObject* normalLevelPanel = nullptr;   // the grid of normal levels
    engine::GameObject* specialLevelPanel = nullptr;  // the grid of events
    engine::GameObject* unlockPanel = nullptr;      // buys an event; first child holds the contents
    engine::GameObject* eventsBtn = nullptr;        // switches to the events, shown with the levels
    engine::GameObject* levelsBtn = nullptr;        // switches to the levels, shown with the events
    std::shared_ptr<engine::Texture> defaultImage;  // picture of an unlocked level button
    std::shared_ptr<engine::Texture> lockedImage;   // picture of a locked level button
    engine::Text* loadProgressText = nullptr;       // load percentage
    engine::Text* totalCoins = nullptr;             // the player's coins
    engine::Text* notEnoughCoins = nullptr;         // enabled when a purchase falls short
    engine::Image* barFill = nullptr;               // load bar, fill amount 0 to 1
};

}  // namespace game
