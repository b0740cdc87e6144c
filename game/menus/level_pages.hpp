#pragma once
// The normal levels' grid shown a page at a time, with arrows between the pages. `pages` holds
// one child per page, each with `levelsPerPage` level tiles in order (the last may hold fewer);
// only the page shown is active, and the level selection opens on the page of the highest
// unlocked level. A sideways swipe or the mouse wheel turns the page as the arrows do.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LevelPages : public engine::Component {
public:
    void update() override;     // the wheel and swipes
    void onDisable() override;  // a press begun on the grid ends with it: no swipe from a tab

    void NextPage();
    void PreviousPage();
    void ShowPageOf(int level);  // the page holding level `level` (zero-based), kept in range

    int page() const { return page_; }
    int pageCount() const;

    // --- settings, set in the scene ---
    engine::GameObject* pages = nullptr;      // one child per page
    int levelsPerPage = 10;                   // tiles on one page
    engine::Button* previousArrow = nullptr;  // not interactable on the first page
    engine::Button* nextArrow = nullptr;      // not interactable on the last page
    engine::Text* pageText = nullptr;         // "2 / 3"; optional

private:
    void show(int page);
    int page_ = 0;
    bool swiping_ = false;    // a press went down while the grid was shown
    glm::vec2 swipeFrom_{0};  // where, in window pixels
};

}  // namespace game
