#pragma once
// Texts, images, controls and panels of the character selection.
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct PlayerSelectionUI {
    engine::Button* buyBtn = nullptr;            // offered for a locked character
    engine::Button* nextBtn = nullptr;           // offered for an unlocked character
    engine::Image* profileImg = nullptr;         // the profile's avatar
    engine::Image* buyingCoinSlot = nullptr;     // not used by the selection
    engine::Image* loadingFillBar = nullptr;     // load progress, fill 0 to 1
    engine::Text* profileName = nullptr;         // the profile's name
    engine::Text* requiredCoins = nullptr;       // price of the shown character
    engine::Text* loadProgressText = nullptr;    // load percentage
    engine::Text* totalCoins = nullptr;          // the player's coins
    engine::Text* notEnoughCoins = nullptr;      // shown by enabling it; wording set in the scene
    engine::GameObject* buyingPopup = nullptr;   // asks to pay the price
    engine::GameObject* rightBtn = nullptr;      // browse to the next character
    engine::GameObject* leftBtn = nullptr;       // browse to the previous character
    engine::GameObject* loadingPanel = nullptr;  // shown while the next scene loads
};

}  // namespace game
