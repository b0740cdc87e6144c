#pragma once
// A panel that promotes the other games of a publisher account: it rotates through the account's
// game list on a real-time timer, shows the current game's icon (and name in the banner layout)
// and opens that game's store page when tapped. The list is read once per process, by the first
// panel that starts, and shared by every panel after it.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/services/developers.hpp"
#include "game/services/games.hpp"
#include "game/services/promo.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Zorv_CrossPromotion : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;     // loads the list if no panel did yet, then shows and rotates
    void onEnable() override;  // a panel shown again after its start resumes its rotation

    // --- operations ---
    void RepeatPromo();    // shows the game at `index` and moves on to the next one
    void OpenPromoGame();  // the panel's button: the store page of the game on screen
    void GetGames();       // reads the developer file of `Developr` into the shared list

    // --- fields ---
    bool EnabePromotion = false;                   // whether the panel is shown and rotates
    Developers Developr = Developers::Halvane;     // whose games are promoted
    Promo PromoType = Promo::Banner;               // banner or frame layout
    float RepeatRate = 5.0f;                       // seconds between two games, in real time
    engine::GameObject* PromotionPanel = nullptr;  // the whole panel
    engine::GameObject* BannerPanel = nullptr;     // the banner layout
    engine::GameObject* FramePanel = nullptr;      // the frame layout
    engine::Image* Icon_banner = nullptr;          // icon of the banner layout
    engine::Image* Icon_frame = nullptr;           // icon of the frame layout
    engine::Text* Name_banner = nullptr;           // game name of the banner layout
    std::string DeveloperFile;                     // text of the developer file last read
    static bool Initialized;                       // the list has been read in this process
    static std::vector<Games> PromoGames;          // the list, shared by every panel
    std::string promoLink;                         // store link of the game shown last
    std::string promoName;                         // name of the game shown last
    int index = 0;                                 // position of the next game to show

    static constexpr const char* kStoreDetailsPage =
        "https://play.google.com/store/apps/details?id=";

private:
    engine::Routine rotate();  // first step after 1 s, then one every RepeatRate
    void startRotation();      // one loop only, even when asked twice

    bool started_ = false;        // start has run, so enabling again resumes the rotation
    engine::RoutineId rotation_;  // the running rotation loop
};

}  // namespace game
