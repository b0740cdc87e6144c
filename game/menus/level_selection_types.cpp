/*
 * Ties text names to the enum values, struct members and methods of the level selection, so that
 * scene files can set and call them by name. One function fills the shared registry in a fixed
 * order: the unlock enum, the plain records, then the page component and the controller. Each
 * component ends with a validator that returns a field path and a message for a bad setting, or an
 * empty optional when the settings pass.
 */
#include "game/menus/level_selection_types.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/level_pages.hpp"
#include "game/menus/zorv_level_selection.hpp"

namespace game {

void registerLevelSelectionTypes() {
    auto& r = engine::TypeRegistry::instance();
    using U = SpecialLevelProperties::UnlockType;
    r.enumeration<U>("UnlockType", {{"none", U::none}, {"withCoins", U::withCoins}});

    // The quoted key is separate from the C++ member: renaming the member leaves scene files
    // working, while changing the string breaks those that use it.
    r.record<NormalLevelProperties>("NormalLevelProperties")
        .field("gamelLevel", &NormalLevelProperties::gamelLevel);
    using E = SpecialLevelProperties;
    // The price limit is a compile-time constant and gets no key; the controller's validator below
    // applies it to the whole list.
    r.record<E>("SpecialLevelProperties")
        .field("gamelLevel", &E::gamelLevel)
        .field("isLocked", &E::isLocked)
        .field("unlockType", &E::unlockType)
        .field("unlockCoins", &E::unlockCoins);
    using UI = LevelSelectionUI;
    r.record<UI>("LevelSelectionUI")
        .field("loadingPanel", &UI::loadingPanel)
        .field("normalLevelPanel", &UI::normalLevelPanel)
        .field("specialLevelPanel", &UI::specialLevelPanel)
        .field("unlockPanel", &UI::unlockPanel)
        .field("eventsBtn", &UI::eventsBtn)
        .field("levelsBtn", &UI::levelsBtn)
        .field("defaultImage", &UI::defaultImage)
        .field("lockedImage", &UI::lockedImage)
        .field("loadProgressText", &UI::loadProgressText)
        .field("totalCoins", &UI::totalCoins)
        .field("notEnoughCoins", &UI::notEnoughCoins)
        .field("barFill", &UI::barFill);
    using S = LevelSelection_Sounds;
    r.record<S>("LevelSelection_Sounds")
        .field("bgMusic", &S::bgMusic)
        .field("defaultBtnSFX", &S::defaultBtnSFX)
        .field("nextBtnSFX", &S::nextBtnSFX)
        .field("backBtnSFX", &S::backBtnSFX)
        .field("selectionBtnSFX", &S::selectionBtnSFX)
        .field("buyingBtnSFX", &S::buyingBtnSFX)
        .field("sameBGMInNextScene", &S::sameBGMInNextScene);

    using P = LevelPages;
    // Only the argument-free page turns are exposed as operations. ShowPageOf needs a level number
    // and has no key here, and neither do the current page and swipe state.
    r.component<P>("LevelPages")
        .field("pages", &P::pages)
        .field("levelsPerPage", &P::levelsPerPage)
        .field("previousArrow", &P::previousArrow)
        .field("nextArrow", &P::nextArrow)
        .field("pageText", &P::pageText)
        .operation("NextPage", &P::NextPage)
        .operation("PreviousPage", &P::PreviousPage)
        .validate([](P& p) -> std::optional<std::pair<std::string, std::string>> {
            // This is the divisor in ShowPageOf: with 10 tiles, level 23 lands on page 23 / 10 =
            // 2. That method raises 0 to 1, which would avoid a division by zero but ask for page
            // 23 instead.
            if (p.levelsPerPage < 1) return std::make_pair("levelsPerPage", "must be at least 1");
            return std::nullopt;
        });

    using C = Zorv_LevelSelection;
    r.component<C>("Zorv_LevelSelection")
        .field("soundProps", &C::soundProps)
        .field("levelSelectionUI", &C::levelSelectionUI)
        .field("normalLevelProps", &C::normalLevelProps)
        .field("specialLevelProps", &C::specialLevelProps)
        .field("PreviousScene", &C::PreviousScene)
        .field("NextScene", &C::NextScene)
        .field("SequenceID", &C::SequenceID)
        .field("LoadingSequence", &C::LoadingSequence)
        .field("LoadingSequenceID", &C::LoadingSequenceID)
        .operation("NormalLevels", &C::NormalLevels)
        .operation("SpecialEvents", &C::SpecialEvents)
        .operation("UnlockBtn", &C::UnlockBtn)
        .operation("PurchaseWithCoins", &C::PurchaseWithCoins)
        .operation("CancleBtn", &C::CancleBtn)
        .operation("PlayLevel", &C::PlayLevel)
        .operation("BackBtn", &C::BackBtn)
        .operation("UpdateStatus", &C::UpdateStatus)
        .operation("SoundsInitialization", &C::SoundsInitialization)
        // A negative price would pay the player for an event; a price past the cap is a typo.
        .validate([](C& c) -> std::optional<std::pair<std::string, std::string>> {
            // Every entry is checked whatever its unlock type, and the first bad one ends the
            // search. A third event priced 100001 reports "specialLevelProps[2].unlockCoins" with
            // "price 100001 is outside 0 to 100000"; both limits themselves pass.
            for (size_t i = 0; i < c.specialLevelProps.size(); ++i) {
                const int coins = c.specialLevelProps[i].unlockCoins;
                if (coins < 0 || coins > SpecialLevelProperties::kMaxUnlockCoins)
                    return std::make_pair(
                        "specialLevelProps[" + std::to_string(i) + "].unlockCoins",
                        "price " + std::to_string(coins) + " is outside 0 to " +
                            std::to_string(SpecialLevelProperties::kMaxUnlockCoins));
            }
            // An empty event list also ends here, since the loop has nothing to reject.
            return std::nullopt;
        });
}

}  // namespace game
