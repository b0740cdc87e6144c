#include "game/menus/level_pages.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace game {

int LevelPages::pageCount() const {
    return std::max(1, pages ? static_cast<int>(pages->children().size()) : 0);
}

namespace {
// A swipe turns the page once it has gone this share of the window's width, mostly sideways.
constexpr float kSwipeWidth = 0.15f;
}  // namespace

void LevelPages::update() {
    using engine::Input;
    // Wheel down, like scrolling down a list, goes on to the later levels.
    if (const float steps = Input::wheel(); steps != 0.0f) show(page_ + (steps < 0.0f ? 1 : -1));
    if (Input::pointerDown()) {
        swiping_ = true;
        swipeFrom_ = Input::pointerPosition();
    }
    if (!swiping_ || !Input::pointerUp()) return;
    swiping_ = false;
    const glm::vec2 moved = Input::pointerPosition() - swipeFrom_;
    const engine::UiSystem* ui = engine::UiSystem::current();
    const float width = ui ? static_cast<float>(ui->viewportSize().x) : 0.0f;
    if (width > 0.0f && std::abs(moved.x) > kSwipeWidth * width &&
        std::abs(moved.x) > 2.0f * std::abs(moved.y))
        show(page_ + (moved.x < 0.0f
                          ? 1
                          : -1));  // the grid follows the finger: a swipe left brings the next
}

void LevelPages::onDisable() { swiping_ = false; }

void LevelPages::NextPage() { show(page_ + 1); }

void LevelPages::PreviousPage() { show(page_ - 1); }

void LevelPages::ShowPageOf(int level) { show(std::max(0, level) / std::max(1, levelsPerPage)); }

void LevelPages::show(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
    if (pages) {
        const auto& all = pages->children();
        for (int i = 0; i < static_cast<int>(all.size()); ++i) all[i]->setActive(i == page_);
    }
    // With a single page the arrows have nowhere to go, so they are not shown at all.
    const bool several = pageCount() > 1;
    for (auto [arrow, open] :
         {std::pair{previousArrow, page_ > 0}, std::pair{nextArrow, page_ + 1 < pageCount()}}) {
        if (!arrow) continue;
        arrow->gameObject().setActive(several);
        arrow->interactable = open;
    }
    if (pageText) {
        pageText->gameObject().setActive(several);
        pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    }
}

}  // namespace game
