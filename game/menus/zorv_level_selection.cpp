/*
 * Runs the level and event screen from two counts in the save: an entry is open when its index
 * lies below its count. CheckLevelStatus turns the counts into pictures, numbers and prices, and
 * runs again after a purchase. A tap on a level only stores selectedLevel; PlayLevel copies it to
 * GameManager and starts LoadingScene, which polls the background load frame by frame. Buying
 * takes two steps joined by lockedLevelIndex: UnlockBtn chooses the event on offer, and
 * PurchaseWithCoins checks it again before taking coins.
 */
#include "game/menus/zorv_level_selection.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/level_pages.hpp"
#include "game/menus/menu_scene_start.hpp"
#include "game/services/log_events.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/balance_text.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/background_load.hpp"
#include "game/ui/bg_sound_controller.hpp"

namespace game {

namespace {

constexpr glm::vec4 kHighlighted{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kPlain{1.0f, 1.0f, 1.0f, 1.0f};

// The text on an object's first child, the way the grids' buttons carry their labels.
engine::Text* firstChildText(engine::GameObject* object) {
    // A missing object, child or Text all end in null, so callers need one test before they write.
    engine::GameObject* child = object ? object->child(0) : nullptr;
    return child ? child->getComponent<engine::Text>() : nullptr;
}

// Picture and tap state are set together so that they agree. A button with no Image on its own
// object still gets its interactable flag.
void showButton(engine::Button& button, const std::shared_ptr<engine::Texture>& picture,
                bool open) {
    if (auto* image = button.gameObject().getComponent<engine::Image>()) image->sprite = picture;
    button.interactable = open;
}

void loadAtOnce(Scenes scene) {
    if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(sceneName(scene));
}

// A count from the save file, kept inside what the scene has; a tampered file only warns.
int withinList(int saved, int low, int count, const char* field) {
    // An empty list pulls the lower bound down to 0, because std::clamp needs a low bound that is
    // not above the high one. With low 1 and 20 entries, a saved 35 gives 20 and a saved -3 gives
    // 1; with no entries, 1 gives 0. The save itself is not changed here.
    const int least = std::min(low, count);
    const int fixed = std::clamp(saved, least, count);
    if (fixed != saved)
        engine::log::warning(std::string(field) + " " + std::to_string(saved) + " is outside " +
                             std::to_string(least) + " to " + std::to_string(count) + "; using " +
                             std::to_string(fixed));
    return fixed;
}

}  // namespace

void Zorv_LevelSelection::start() {
    startMenuScene(world(), "level_selection_started");
    const SaveData& save = SaveData::Instance();
    if (levelSelectionUI.totalCoins) {
        levelSelectionUI.totalCoins->text = balanceText(save.Coins);
    }
    auto off = [](engine::AudioSource* source) {
        if (source) source->setEnabled(false);
    };
    // The menu's track carried on plays on as this scene's music, not started again.
    if (soundProps.bgMusic)
        if (engine::AudioSource* kept = BgSoundController::carrying(*soundProps.bgMusic)) {
            // The scene's own source is switched off and the pointer moved to the kept one, so the
            // music setting below and SoundsInitialization act on the source that carries on.
            soundProps.bgMusic->setEnabled(false);
            soundProps.bgMusic = kept;
        }
    if (!save.isMusic) off(soundProps.bgMusic);
    if (!save.isSound)
        for (engine::AudioSource* source :
             {soundProps.defaultBtnSFX, soundProps.nextBtnSFX, soundProps.backBtnSFX,
              soundProps.selectionBtnSFX, soundProps.buyingBtnSFX})
            off(source);
    SoundsInitialization();
    attachClickHandlers();
    CheckLevelStatus();
    // A long grid opens where the player left off: on the page of the newest level.
    if (auto* pages = world().findObjectOfType<LevelPages>())
        pages->ShowPageOf(levelsUnlocked() - 1);
    Zorv_AdsManager::ShowInterstitial(SequenceID, "Level Selection");
}

// Unlike BackBtn, the back key plays no click and logs no event.
void Zorv_LevelSelection::update() {
    if (engine::Input::backPressed()) loadAtOnce(PreviousScene);
}

void Zorv_LevelSelection::attachClickHandlers() {
    // A button may outlive this controller; its handler then does nothing.
    alive_ = std::make_shared<bool>(true);
    for (int i = 0; i < static_cast<int>(normalLevelProps.size()); ++i) {
        engine::Button* button = normalLevelProps[i].gamelLevel;
        if (!button) continue;
        // The handler copies its index and holds only a weak reference. alive_ is the one strong
        // hold and goes with the controller, so the test must come before anything reached through
        // this. The lock is not tested here: that rests on CheckLevelStatus having made locked
        // buttons non-interactable.
        button->addListener([this, i, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            selectedLevel = i;
            SetColors();
            play(soundProps.defaultBtnSFX);
        });
    }
    // Events have no race of their own yet: their buttons take a tap and start nothing.
}

// Repaints the whole grid, so the earlier highlight clears without having to be remembered.
void Zorv_LevelSelection::SetColors() {
    for (int i = 0; i < static_cast<int>(normalLevelProps.size()); ++i) {
        engine::Button* button = normalLevelProps[i].gamelLevel;
        if (!button) continue;
        if (auto* image = button->gameObject().getComponent<engine::Image>())
            image->color = i == selectedLevel ? kHighlighted : kPlain;
    }
}

int Zorv_LevelSelection::levelsUnlocked() const {
    // The first level is always open, whatever the file says.
    return withinList(SaveData::Instance().LevelsUnlocked, 1,
                      static_cast<int>(normalLevelProps.size()), "LevelsUnlocked");
}

int Zorv_LevelSelection::eventsUnlocked() const {
    return withinList(SaveData::Instance().EventsUnlocked, 0,
                      static_cast<int>(specialLevelProps.size()), "EventsUnlocked");
}

// The count of open events is also the index of the first locked one: with 2 open, indices 0 and 1
// are open and 2 is next. With all open the result equals the list size, so check it before using
// it as an index.
int Zorv_LevelSelection::firstLockedEvent() const { return eventsUnlocked(); }

// The price hangs under the first child of the event's button; hiding that child hides the whole
// price. The result is null for an event without a button.
engine::GameObject* Zorv_LevelSelection::priceHolder(const SpecialLevelProperties& event) {
    return event.gamelLevel ? event.gamelLevel->gameObject().child(0) : nullptr;
}

// Redraws from the save's counts alone, so it can run again whenever they change.
void Zorv_LevelSelection::CheckLevelStatus() {
    const int levels = levelsUnlocked();
    for (int i = 0; i < static_cast<int>(normalLevelProps.size()); ++i) {
        engine::Button* button = normalLevelProps[i].gamelLevel;
        if (!button) continue;
        // With 3 levels unlocked, indices 0 to 2 open, showing the numbers 1 to 3; from index 3 on
        // the lock picture shows and the number is hidden.
        const bool open = i < levels;
        showButton(*button, open ? levelSelectionUI.defaultImage : levelSelectionUI.lockedImage,
                   open);
        if (engine::Text* number = firstChildText(&button->gameObject())) {
            number->text = std::to_string(i + 1);
            number->setEnabled(open);
        }
    }

    SaveData& save = SaveData::Instance();
    int events = eventsUnlocked();
    // Applies only while no event is open and the scene marks the first one as not locked. Raising
    // the count to 1 makes the condition false on later runs, so this grant and its save are not
    // repeated.
    if (!specialLevelProps.empty() && events == 0 && !specialLevelProps[0].isLocked) {
        // The free first event. Only its own price goes: the events after it stay for sale.
        save.EventsUnlocked = events = 1;
        show(priceHolder(specialLevelProps[0]), false);
        Zorv_SaveLoad::SaveProgress();
    }
    for (int i = 0; i < static_cast<int>(specialLevelProps.size()); ++i) {
        SpecialLevelProperties& event = specialLevelProps[i];
        if (!event.gamelLevel) continue;
        engine::GameObject* holder = priceHolder(event);
        // The count overrules the isLocked set in the scene, and the flag is brought into line
        // with it.
        if (i < events) {
            showButton(*event.gamelLevel, levelSelectionUI.defaultImage, true);
            event.isLocked = false;
            show(holder, false);
            continue;
        }
        showButton(*event.gamelLevel, levelSelectionUI.lockedImage, false);
        // An event past the count stays closed even if its isLocked is false; only its price is
        // left as the scene has it.
        if (!event.isLocked) continue;
        // An event that cannot be bought shows no price.
        if (event.unlockType == SpecialLevelProperties::UnlockType::none) {
            show(holder, false);
        } else if (engine::Text* price = firstChildText(holder ? holder->child(0) : nullptr)) {
            // The text sits two steps below the holder: on the first child of the holder's first
            // child.
            price->text = std::to_string(event.unlockCoins);
        }
    }
}

void Zorv_LevelSelection::UnlockBtn(int levelIndex) {
    play(soundProps.defaultBtnSFX);
    const int count = static_cast<int>(specialLevelProps.size());
    if (levelIndex < 0 || levelIndex >= count) {
        engine::log::warning("Event " + std::to_string(levelIndex) +
                             " does not exist; no unlock panel");
        return;
    }
    // After the next check first is a valid index: levelIndex is below the list size and first is
    // not above levelIndex. Without the range check above, a fully opened list would be read past
    // its end.
    const int first = firstLockedEvent();
    if (levelIndex < first) return;  // already open: nothing to sell
    // Events open by count in list order, so only the next one in line can be sold; a tap on a
    // later one offers that one, at its own price, so the event paid for is the event opened.
    if (specialLevelProps[first].unlockType == SpecialLevelProperties::UnlockType::none) {
        engine::log::info("Event " + std::to_string(first + 1) +
                          " cannot be bought; the events after it wait");
        return;
    }
    // With 2 events open, a tap on index 4 offers index 2, and the log names them as events 5 and
    // 3.
    if (levelIndex != first)
        engine::log::info("Event " + std::to_string(levelIndex + 1) + " opens after event " +
                          std::to_string(first + 1) + "; offering event " +
                          std::to_string(first + 1));
    // Clears a refusal left by an earlier attempt before the panel opens.
    if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->setEnabled(false);
    // PurchaseWithCoins takes no argument and learns from this field which event is on offer, so
    // it must name the event whose price the panel shows.
    lockedLevelIndex = first;
    show(levelSelectionUI.unlockPanel, true);
    // The price is found by position: the panel's first child holds the contents, whose second
    // child carries the text on its own first child. Reordering these children in the scene would
    // put the price elsewhere.
    engine::GameObject* panel = levelSelectionUI.unlockPanel;
    engine::GameObject* contents = panel ? panel->child(0) : nullptr;
    if (engine::Text* price = firstChildText(contents ? contents->child(1) : nullptr))
        price->text = std::to_string(specialLevelProps[first].unlockCoins);
}

void Zorv_LevelSelection::PurchaseWithCoins() {
    if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->setEnabled(false);
    play(soundProps.buyingBtnSFX);
    const int count = static_cast<int>(specialLevelProps.size());
    // The index is checked here again, since the field is public and starts at 0 even when the
    // event list is empty.
    if (lockedLevelIndex < 0 || lockedLevelIndex >= count) {
        engine::log::warning("Event " + std::to_string(lockedLevelIndex) +
                             " does not exist; nothing bought");
        return;
    }
    const SpecialLevelProperties& event = specialLevelProps[lockedLevelIndex];
    const int unlocked = eventsUnlocked();
    // Only the next event in line is for sale; anything else would take coins for nothing.
    if (lockedLevelIndex != unlocked ||
        event.unlockType == SpecialLevelProperties::UnlockType::none) {
        engine::log::warning("Event " + std::to_string(lockedLevelIndex + 1) +
                             " is not for sale; nothing bought");
        show(levelSelectionUI.unlockPanel, false);
        return;
    }
    SaveData& save = SaveData::Instance();
    // The price may use up the balance exactly: 300 coins buy an event of 300 and leave 0. On a
    // refusal the panel stays open beneath the notice and the save is untouched.
    if (save.Coins < event.unlockCoins) {
        if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->setEnabled(true);
        engine::log::info("Not Enough Coins");
        return;
    }
    show(levelSelectionUI.unlockPanel, false);
    // Built on the clamped count, so a saved count outside the list is replaced by a valid one: a
    // saved -2 reads as 0 and becomes 1.
    save.EventsUnlocked = unlocked + 1;
    save.Coins -= event.unlockCoins;
    if (levelSelectionUI.totalCoins) levelSelectionUI.totalCoins->text = std::to_string(save.Coins);
    // Has to follow the new count, from which it opens the bought event and takes away its price.
    CheckLevelStatus();
}

void Zorv_LevelSelection::CancleBtn() {
    play(soundProps.defaultBtnSFX);
    show(levelSelectionUI.unlockPanel, false);
}

// Each tab shows the button leading to the other tab and hides its own; SpecialEvents is the
// mirror image.
void Zorv_LevelSelection::NormalLevels() {
    play(soundProps.defaultBtnSFX);
    show(levelSelectionUI.normalLevelPanel, true);
    show(levelSelectionUI.eventsBtn, true);
    show(levelSelectionUI.specialLevelPanel, false);
    show(levelSelectionUI.levelsBtn, false);
}

void Zorv_LevelSelection::SpecialEvents() {
    play(soundProps.defaultBtnSFX);
    if (engine::Text* coins = levelSelectionUI.totalCoins) {
        // The coin text's parent is shown too, since the text cannot be seen while the object
        // around it is hidden.
        show(coins->gameObject().parent(), true);
        coins->text = std::to_string(SaveData::Instance().Coins);
    }
    show(levelSelectionUI.normalLevelPanel, false);
    show(levelSelectionUI.eventsBtn, false);
    show(levelSelectionUI.specialLevelPanel, true);
    show(levelSelectionUI.levelsBtn, true);
}

void Zorv_LevelSelection::PlayLevel() {
    if (loading_) return;  // a second tap on PLAY would load the race twice
    play(soundProps.nextBtnSFX);
    LogEvents::Instance().Event("level_selection_completed", "level_selection_completed",
                                "completed");
    // The race gets its level through GameManager, so this must be set before the load starts.
    // Without a tap it is 0, the first level.
    GameManager::Instance().selectedLevel = selectedLevel;
    show(levelSelectionUI.loadingPanel, true);
    // Set before the routine starts, so that a failed load clearing it in LoadingScene has the
    // last word.
    loading_ = true;
    startRoutine(LoadingScene());
}

engine::Routine Zorv_LevelSelection::LoadingScene() {
    if (LoadingSequence) {
        Zorv_AdsManager::ShowInterstitial(LoadingSequenceID, "Loading Screen");
        // The pause applies only when the interstitial is wanted; otherwise the load starts
        // straight away.
        co_await engine::WaitForSeconds{3.0f};
    }
    auto load = startSceneLoad(sceneName(NextScene));
    // A load ends either in isDone or in a non-empty error. Testing only isDone would leave the
    // panel up for good after a failure. Each pass yields for one frame, so the bar can be drawn.
    while (!load->isDone && load->error.empty()) {
        showLoadProgress(load->progress, levelSelectionUI.loadProgressText,
                         levelSelectionUI.barFill);
        co_await engine::NextFrame{};
    }
    // On success loading_ stays true, so further taps on PLAY are ignored until the new scene
    // takes over.
    if (load->isDone) co_return;
    // The error is logged; the player gets the grid back.
    show(levelSelectionUI.loadingPanel, false);
    // Lets PLAY work again after a failed load.
    loading_ = false;
}

void Zorv_LevelSelection::BackBtn() {
    play(soundProps.backBtnSFX);
    LogEvents::Instance().Event("level_selection_to_player_selection",
                                "level_selection_to_player_selection", "completed");
    loadAtOnce(PreviousScene);
}

// Reads the balance and both counts afresh, for use after something else has changed the save.
void Zorv_LevelSelection::UpdateStatus() {
    if (levelSelectionUI.totalCoins)
        levelSelectionUI.totalCoins->text = std::to_string(SaveData::Instance().Coins);
    CheckLevelStatus();
}

void Zorv_LevelSelection::SoundsInitialization() {
    engine::AudioSource* music = soundProps.bgMusic;
    if (!music) {
        engine::log::warning("BgMusic reference is not assigned");
        return;
    }
    // Called before the music setting is looked at, so carried music makes way even when this
    // scene's own will stay silent.
    BgSoundController::giveWayTo(*music);
    // Off with the music setting; on, it starts unless it already plays.
    if (!SaveData::Instance().isMusic || (music->enabled() && music->isPlaying())) return;
    music->setEnabled(true);
    music->play();
    // Carried on only as the one kept music: a second keeper would remove itself at once.
    if (!soundProps.sameBGMInNextScene || BgSoundController::Instance()) return;
    // The keeper goes on the object holding the music, and only after playback has been started
    // here; with music off or already playing, the method has returned before this.
    music->gameObject().addComponent<BgSoundController>();
}

}  // namespace game
