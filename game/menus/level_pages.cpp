#include "game/menus/level_pages.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace game {

int LevelPages::pageCount() const {
    return std::max(1, pages ? static_cast<int>(pages->children().size()) : 0);
}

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
