/*
 * Drives the main menu from the shared SaveData: each control changes a field there, and the
 * display is then redrawn from it. Settings pass through SettingsAdjustment, which applies them
 * and saves; applySettings does the first half alone. The coin text is kept current by update,
 * which compares the balance with shownCoins_, so other code can pay coins without calling the
 * menu. In start the music source is settled before the settings switch it, and the panels are
 * laid out before openOnSelection swaps them for the character selection.
 */
#include "game/menus/zorv_main_menu.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/menu_scene_start.hpp"
#include "game/menus/upper_case.hpp"
#include "game/menus/zorv_player_selection.hpp"
#include "game/services/log_events.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/coins.hpp"
#include "game/state/colour_blind_zones.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/bg_sound_controller.hpp"
#include "sdk/ads/ad_service.hpp"

namespace game {
namespace {

std::string trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    // The forward search finds the first character to keep and the reverse one the end of the
    // last, so "  Ann " gives "Ann". In a text of blanks alone they cross, first at the end and
    // last at the beginning, and the result is empty. Only spaces and tabs count as blank.
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

void Zorv_MainMenu::awake() { Zorv_AdsManager::HideBanner(); }

void Zorv_MainMenu::start() {
    startMenuScene(world(), "main_menu_started");
    // Must precede SettingsAdjustment, which turns bgMusic on or off and has to reach the source
    // chosen here.
    takeOverMusic();
    InitializeUI();
    // Comes after InitializeUI, which shows the menu panel that this may hide again.
    openOnSelection();
    SettingsAdjustment();
    Zorv_AdsManager::ShowInterstitial(SequenceID, "Main Menu");
    Zorv_AdsManager::ShowBanner(SequenceID, "Main Menu");
}

void Zorv_MainMenu::update() {
    // Comparing with the last shown amount means the text is rewritten only when the balance has
    // changed, whoever changed it.
    if (SaveData::Instance().Coins != shownCoins_) UpdateStatus();
    reportReturns();
}

// The character selection lives in this scene: going back to it from the level selection loads
// the scene under the selection's own name.
void Zorv_MainMenu::openOnSelection() {
    if (world().scene().name() != sceneName(Scenes::MyPlayerSelection)) return;
    // Without a profile the profile panel that InitializeUI opened stays in front, so a name is
    // settled before a character is chosen.
    if (!playerSelection || !SaveData::Instance().ProfileCreated) return;
    show(menu_UI.menuPanel, false);
    for (engine::GameObject* popup : menuPopups) show(popup, false);
    show(playerSelection, true);
}

void Zorv_MainMenu::reportReturns() {
    // Asks for the state in the hierarchy, so a panel under a hidden parent does not count as
    // shown.
    const bool shown = menu_UI.menuPanel && menu_UI.menuPanel->activeInHierarchy();
    if (playerSelection && playerSelection->gameObject().activeInHierarchy()) selecting_ = true;
    // The scene's start reported the menu; coming back to it from the runners is a new visit,
    // coming back from the profile editor is not.
    if (shown && !menuShown_ && menuSeen_ && selecting_) {
        LogEvents::Instance().Event("main_menu_started", "main_menu_started", "started");
        selecting_ = false;
    }
    // Both flags are updated after the test, which needs last frame's values to notice the moment
    // the panel appears.
    menuSeen_ = menuSeen_ || shown;
    menuShown_ = shown;
}

void Zorv_MainMenu::InitializeUI() {
    show(menu_UI.HelpScreen, false);
    show(menu_UI.ExitDialogue, false);
    showCoins(true);
    const SaveData& save = SaveData::Instance();
    if (!save.ProfileCreated) {
        // Leaves early without filling in name or avatar, which is why ResetSaveData sets both
        // itself.
        show(menu_UI.profilePanel, true);
        return;
    }
    show(menu_UI.menuPanel, true);
    show(menu_UI.profilePanel, false);
    if (menu_UI.profileName) menu_UI.profileName->text = save.ProfileName;
    showAvatar();
}

void Zorv_MainMenu::SettingsAdjustment() {
    applySettings();
    Zorv_SaveLoad::SaveProgress();
}

// Applies the settings without saving, so ResetSaveData can use it too.
void Zorv_MainMenu::applySettings() {
    const SaveData& save = SaveData::Instance();
    if (playerSelection) playerSelection->PlayerSelectionSettings();

    show(settingsProps.soundOn, save.isSound);
    show(settingsProps.soundOff, !save.isSound);
    enable(defaultBtn_SFX, save.isSound);
    enable(playBtn_SFX, save.isSound);

    if (save.isMusic) {
        // An enabled source is already playing; starting it again would jump to the beginning.
        if (bgMusic && !bgMusic->enabled()) {
            bgMusic->setEnabled(true);
            bgMusic->play();
        }
    } else {
        enable(bgMusic, false);
    }
    show(settingsProps.musicOn, save.isMusic);
    show(settingsProps.musicOff, !save.isMusic);

    show(settingsProps.vibrationOn, save.isVibration);
    show(settingsProps.vibrationOff, !save.isVibration);
    // Four indicators follow one flag: with right controls on, the right side shows its on mark
    // and the left side its off mark, and the other way round.
    show(settingsProps.rightControlOn, save.isRightControls);
    show(settingsProps.rightControlOff, !save.isRightControls);
    show(settingsProps.leftControlOn, !save.isRightControls);
    show(settingsProps.leftControlOff, save.isRightControls);
    show(settingsProps.colourBlindOn, ColourBlindZones());
    show(settingsProps.colourBlindOff, !ColourBlindZones());
}

// Only logs the event; no panel or scene is changed here.
void Zorv_MainMenu::PlayBtn() {
    LogEvents::Instance().Event("main_menu_completed", "main_menu_completed", "completed");
}

// Flips the saved value first, because SettingsAdjustment reads it back for the indicators and the
// sources and then saves it. The other switches follow the same order.
void Zorv_MainMenu::AdjustSound() {
    SaveData::Instance().isSound = !SaveData::Instance().isSound;
    SettingsAdjustment();
}

void Zorv_MainMenu::AdjustMusic() {
    SaveData::Instance().isMusic = !SaveData::Instance().isMusic;
    SettingsAdjustment();
}

void Zorv_MainMenu::AdjustVibration() {
    SaveData::Instance().isVibration = !SaveData::Instance().isVibration;
    SettingsAdjustment();
}

void Zorv_MainMenu::AdjustColourBlind() {
    SetColourBlindZones(!ColourBlindZones());
    SettingsAdjustment();
}

// Sets the side instead of flipping it, so a second tap on the same control changes nothing.
void Zorv_MainMenu::RightControls() {
    SaveData::Instance().isRightControls = true;
    SettingsAdjustment();
}

void Zorv_MainMenu::LeftControls() {
    SaveData::Instance().isRightControls = false;
    SettingsAdjustment();
}

void Zorv_MainMenu::ShowProfile() {
    ClickSound();
    show(menu_UI.menuPanel, false);
    show(menu_UI.profilePanel, true);
}

void Zorv_MainMenu::SelectAvatar(int avatarIndex) {
    ClickSound();
    // Stored as given; showAvatar brings it into range at once. The save is not written until
    // CreateProfile or another saving step.
    SaveData::Instance().SelectedAvatar = avatarIndex;
    showAvatar();
}

void Zorv_MainMenu::CreateProfile() {
    ClickSound();
    SaveData& save = SaveData::Instance();
    // Spaces around a name are slips of the keyboard; a name of spaces alone is no name.
    const std::string typed = menu_UI.inputName ? trimmed(menu_UI.inputName->text) : std::string();
    // An empty entry keeps the name of an existing profile, and only a first profile falls back to
    // the default. The typed " Ann " is trimmed and stored as "ANN".
    if (!typed.empty())
        save.ProfileName = toUpperCase(typed);
    else if (!save.ProfileCreated)
        save.ProfileName = "My Player";
    // Set after the name is chosen, since the fallback above depends on whether a profile existed
    // before.
    save.ProfileCreated = true;
    if (menu_UI.profileName) menu_UI.profileName->text = save.ProfileName;
    showAvatar();
    show(menu_UI.profilePanel, false);
    Zorv_SaveLoad::SaveProgress();
}

void Zorv_MainMenu::GetCoins() {
    SaveData& save = SaveData::Instance();
    save.Coins = addCoins(save.Coins, 500);
    // The reward is saved before the text is refreshed; showCoins also updates shownCoins_, so
    // update does not redraw the same amount.
    Zorv_SaveLoad::SaveProgress();
    showCoins(false);
}

void Zorv_MainMenu::UpdateStatus() { showCoins(false); }

// The link comes from the ad service, so without an instance there is nothing to open and only a
// warning is logged. MoreFunBtn works the same way.
void Zorv_MainMenu::RateUs() {
    if (sdk::AdService* ads = sdk::AdService::instance())
        engine::openUrl(ads->rateUsLink());
    else
        engine::log::warning("Medrix Ads Instance Not Found !");
}

void Zorv_MainMenu::MoreFunBtn() {
    if (sdk::AdService* ads = sdk::AdService::instance())
        engine::openUrl(ads->moreAppsLink());
    else
        engine::log::warning("Medrix Ads Instance Not Found !");
}

void Zorv_MainMenu::Exit() { world().requestQuit(); }

void Zorv_MainMenu::ResetSaveData() {
    Zorv_SaveLoad::DeleteProgress();
    // The shared record goes back to its defaults before loading, so values of the old game do not
    // linger in memory.
    SaveData::Instance() = SaveData{};
    Zorv_SaveLoad::LoadProgress();
    // The menu shows the new game: coins, settings, an empty profile waiting on its panel.
    InitializeUI();
    if (menu_UI.profileName) menu_UI.profileName->text = SaveData::Instance().ProfileName;
    showAvatar();
    // CreateProfile reads this field, so a name left in it would be given to the new profile.
    clearTypedName();
    applySettings();
    if (playerSelection) playerSelection->ReloadRecords();
}

void Zorv_MainMenu::ClickSound() {
    if (defaultBtn_SFX) defaultBtn_SFX->play();
}

void Zorv_MainMenu::showCoins(bool atStart) {
    const int32_t coins = SaveData::Instance().Coins;
    // Recorded before the text is checked: otherwise, in a menu without a coin text, update would
    // see a difference in every frame.
    shownCoins_ = coins;
    if (!menu_UI.totalCoins) return;
    // A balance of 0 reads "000" when the scene opens or after a reset, but "0" once it is
    // refreshed later.
    menu_UI.totalCoins->text = atStart && coins <= 0 ? "000" : std::to_string(coins);
}

int Zorv_MainMenu::avatarIndex(int wanted) const {
    const int count = static_cast<int>(playerAvatars.size());
    if (count == 0) return -1;
    // With 6 avatars, 0 to 5 pass unchanged; 9 becomes 5 and -2 becomes 0, each with a warning. An
    // empty list has already returned -1, which also keeps the bounds of std::clamp in order.
    if (wanted >= 0 && wanted < count) return wanted;
    const int fixed = std::clamp(wanted, 0, count - 1);
    engine::log::warning("Avatar " + std::to_string(wanted) + " does not exist; using " +
                         std::to_string(fixed));
    return fixed;
}

void Zorv_MainMenu::showAvatar() {
    SaveData& save = SaveData::Instance();
    const int index = avatarIndex(save.SelectedAvatar);
    // With no avatars the images and the saved choice are left alone.
    if (index < 0) return;
    // A tampered save heals with the next save.
    save.SelectedAvatar = index;
    for (engine::Image* image : {menu_UI.profileImg, menu_UI.ReplaceableAvatar})
        if (image) image->sprite = playerAvatars[index];
}

void Zorv_MainMenu::takeOverMusic() {
    // Without music of its own the menu lets the carried music play on; the same track carried
    // from the splash plays on too, as the menu's own.
    if (!bgMusic) return;
    if (engine::AudioSource* kept = BgSoundController::carrying(*bgMusic))
        bgMusic = kept;
    else
        BgSoundController::giveWayTo(*bgMusic);
}

void Zorv_MainMenu::clearTypedName() {
    if (!menu_UI.inputName) return;
    // The field is looked up from its text towards the parents and emptied through setText, not by
    // changing the text object directly.
    if (auto* field = menu_UI.inputName->gameObject().getComponentInParent<engine::InputField>())
        field->setText("");
}

}  // namespace game
