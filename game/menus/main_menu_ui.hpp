#pragma once
// The main menu's panels, texts and images, as the scene editor groups them.
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct MainMenu_UI {
    engine::Image* profileImg = nullptr;         // the avatar on the menu
    engine::Image* ReplaceableAvatar = nullptr;  // the avatar on the profile panel
    engine::Image* fillBar = nullptr;            // loading bar; not used by the menu
    engine::Text* profileName = nullptr;         // the name shown on the menu
    engine::Text* inputName = nullptr;           // what the player typed into the name field
    engine::Text* totalCoins = nullptr;          // the player's coins
    engine::Text* loadProgressText = nullptr;    // load percentage; not used by the menu
    engine::GameObject* storeBtn = nullptr;      // the store control; not used by the menu
    engine::GameObject* HelpScreen = nullptr;    // hidden at start, opened by its control
    engine::GameObject* profilePanel = nullptr;  // name and avatar of the profile
    engine::GameObject* menuPanel = nullptr;     // the menu itself
    engine::GameObject* ExitDialogue = nullptr;  // hidden at start, opened by its control
    engine::GameObject* loadingPanel = nullptr;  // not used by the menu
};

}  // namespace game
