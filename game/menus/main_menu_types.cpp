/*
 * Binds text keys to members of the character selection and the main menu, so that scene data can
 * reach them through engine::TypeRegistry. Plain settings structs go in as records and the two
 * controllers as components, which also expose methods as named operations. Control enters at
 * registerMainMenuTypes, which hands the one shared registry to two file-local helpers, each
 * listing its records ahead of its component. The functions describe types and create no
 * controller; the one rule on values is the avatar check on the main menu.
 */
#include "game/menus/main_menu_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/zorv_main_menu.hpp"
#include "game/menus/zorv_player_selection.hpp"

namespace game {
namespace {

// Each entry pairs a text key with a pointer to member. The compiler checks the pointer but not
// the text: a renamed member must be changed here to build, whereas a changed key still builds but
// no longer matches data written with the old one.
void registerPlayerSelection(engine::TypeRegistry& r) {
    using P = PlayerProperties;
    r.record<P>("PlayerProperties")
        .field("playerName", &P::playerName)
        .field("playerHealth", &P::playerHealth)
        .field("playerDamage", &P::playerDamage)
        .field("playerRange", &P::playerRange)
        .field("playerObject", &P::playerObject)
        .field("isLocked", &P::isLocked)
        .field("unlockCoins", &P::unlockCoins)
        .field("updateNow", &P::updateNow);
    using S = PlayerSelection_Sounds;
    // sameBGMInNextScene is bound although the selection does not use it, so a scene that carries
    // the key still has a member to match.
    r.record<S>("PlayerSelection_Sounds")
        .field("bgMusic", &S::bgMusic)
        .field("defaultBtnSFX", &S::defaultBtnSFX)
        .field("nextBtnSFX", &S::nextBtnSFX)
        .field("backBtnSFX", &S::backBtnSFX)
        .field("selectionBtnSFX", &S::selectionBtnSFX)
        .field("purchasingSFX", &S::purchasingSFX)
        .field("sameBGMInNextScene", &S::sameBGMInNextScene);
    using U = PlayerSelectionUI;
    r.record<U>("PlayerSelectionUI")
        .field("buyBtn", &U::buyBtn)
        .field("nextBtn", &U::nextBtn)
        .field("profileImg", &U::profileImg)
        .field("buyingCoinSlot", &U::buyingCoinSlot)
        .field("loadingFillBar", &U::loadingFillBar)
        .field("profileName", &U::profileName)
        .field("requiredCoins", &U::requiredCoins)
        .field("loadProgressText", &U::loadProgressText)
        .field("totalCoins", &U::totalCoins)
        .field("notEnoughCoins", &U::notEnoughCoins)
        .field("buyingPopup", &U::buyingPopup)
        .field("rightBtn", &U::rightBtn)
        .field("leftBtn", &U::leftBtn)
        .field("loadingPanel", &U::loadingPanel);
    // The three images show a stat divided by 100 as their fill amount: a health of 75 gives
    // healthFill 0.75.
    r.record<PlayerStats>("PlayerStats")
        .field("playerName", &PlayerStats::playerName)
        .field("healthFill", &PlayerStats::healthFill)
        .field("damageFill", &PlayerStats::damageFill)
        .field("rangeFill", &PlayerStats::rangeFill);

    using C = Zorv_PlayerSelection;
    // A field binds a data member, an operation binds a method under a key. RightSeletionBtn is
    // spelled alike in key and method, and scene data has to use that same spelling.
    r.component<C>("Zorv_PlayerSelection")
        .field("soundProps", &C::soundProps)
        .field("uIElements", &C::uIElements)
        .field("playerStats", &C::playerStats)
        .field("playerAvatars", &C::playerAvatars)
        .field("playerProps", &C::playerProps)
        .field("selectionSlider", &C::selectionSlider)
        .field("NextScene", &C::NextScene)
        .field("PreviousScene", &C::PreviousScene)
        .field("SequenceID", &C::SequenceID)
        .field("LoadingSequence", &C::LoadingSequence)
        .field("LoadingSequenceID", &C::LoadingSequenceID)
        .operation("RightSeletionBtn", &C::RightSeletionBtn)
        .operation("LeftSelectionBtn", &C::LeftSelectionBtn)
        .operation("ScrollSelect", &C::ScrollSelect)
        .operation("BuyBtn", &C::BuyBtn)
        .operation("BuyWithCoins", &C::BuyWithCoins)
        .operation("CancelPopup", &C::CancelPopup)
        .operation("BackBtn", &C::BackBtn)
        .operation("PlayLevel", &C::PlayLevel)
        .operation("UpdateStatus", &C::UpdateStatus)
        .operation("PlayerSelectionSettings", &C::PlayerSelectionSettings);
}

// The aliases U and S mean other types here than in registerPlayerSelection. Take care when moving
// lines between the two: &U::profileImg compiles in both, since both structs have that member, but
// binds a different one.
void registerMainMenu(engine::TypeRegistry& r) {
    using U = MainMenu_UI;
    r.record<U>("MainMenu_UI")
        .field("profileImg", &U::profileImg)
        .field("ReplaceableAvatar", &U::ReplaceableAvatar)
        .field("fillBar", &U::fillBar)
        .field("profileName", &U::profileName)
        .field("inputName", &U::inputName)
        .field("totalCoins", &U::totalCoins)
        .field("loadProgressText", &U::loadProgressText)
        .field("storeBtn", &U::storeBtn)
        .field("HelpScreen", &U::HelpScreen)
        .field("profilePanel", &U::profilePanel)
        .field("menuPanel", &U::menuPanel)
        .field("ExitDialogue", &U::ExitDialogue)
        .field("loadingPanel", &U::loadingPanel);
    using S = Settings_Props;
    // The last four entries describe one choice of side, not two settings: with the action control
    // on the right, rightControlOn and leftControlOff are the indicators that apply. Order in this
    // chain does not affect the binding, as each pointer names its own member.
    r.record<S>("Settings_Props")
        .field("soundOn", &S::soundOn)
        .field("soundOff", &S::soundOff)
        .field("musicOn", &S::musicOn)
        .field("musicOff", &S::musicOff)
        .field("vibrationOn", &S::vibrationOn)
        .field("vibrationOff", &S::vibrationOff)
        .field("colourBlindOn", &S::colourBlindOn)
        .field("colourBlindOff", &S::colourBlindOff)
        .field("leftControlOn", &S::leftControlOn)
        .field("leftControlOff", &S::leftControlOff)
        .field("rightControlOn", &S::rightControlOn)
        .field("rightControlOff", &S::rightControlOff);

    using M = Zorv_MainMenu;
    r.component<M>("Zorv_MainMenu")
        .field("playerSelection", &M::playerSelection)
        .field("playerAvatars", &M::playerAvatars)
        .field("settingsProps", &M::settingsProps)
        .field("menu_UI", &M::menu_UI)
        .field("NextScene", &M::NextScene)
        .field("SequenceID", &M::SequenceID)
        .field("bgMusic", &M::bgMusic)
        .field("defaultBtn_SFX", &M::defaultBtn_SFX)
        .field("playBtn_SFX", &M::playBtn_SFX)
        .field("menuPopups", &M::menuPopups)
        .operation("PlayBtn", &M::PlayBtn)
        .operation("AdjustSound", &M::AdjustSound)
        .operation("AdjustMusic", &M::AdjustMusic)
        .operation("AdjustVibration", &M::AdjustVibration)
        .operation("AdjustColourBlind", &M::AdjustColourBlind)
        .operation("RightControls", &M::RightControls)
        .operation("LeftControls", &M::LeftControls)
        .operation("ShowProfile", &M::ShowProfile)
        .operation("SelectAvatar", &M::SelectAvatar)
        .operation("CreateProfile", &M::CreateProfile)
        .operation("GetCoins", &M::GetCoins)
        .operation("UpdateStatus", &M::UpdateStatus)
        .operation("RateUs", &M::RateUs)
        .operation("MoreFunBtn", &M::MoreFunBtn)
        .operation("Exit", &M::Exit)
        .operation("ResetSaveData", &M::ResetSaveData)
        .operation("ClickSound", &M::ClickSound)
        // The avatar chosen on the profile panel indexes this list, so it must hold one.
        .validate([](M& menu) -> std::optional<std::pair<std::string, std::string>> {
            // An empty list yields the field's key and a message; one picture is enough to pass.
            // The lambda spells out its return type because the pair and std::nullopt differ in
            // type, so it could not be deduced.
            if (menu.playerAvatars.empty())
                return std::make_pair(std::string("playerAvatars"),
                                      std::string("the profile needs at least one avatar picture"));
            return std::nullopt;
        });
}

}  // namespace

void registerMainMenuTypes() {
    // Taken by reference so that both helpers add to the shared instance and not to a copy.
    auto& r = engine::TypeRegistry::instance();
    registerPlayerSelection(r);
    registerMainMenu(r);
}

}  // namespace game
