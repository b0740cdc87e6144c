// Level set-up: the start sequence, the level and runner set kept, skins, route, settings.
#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/utf8.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/race/helper.hpp"
#include "game/services/log_events.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace game {

// Brings a freshly loaded scene to a race that can be run. start resets the shared session, loads
// the save and settles the level, runner set and skin, copying them into currentLevel and
// currentPlayer only after clampIndices has pulled them into range. SetInitialProps then keeps the
// chosen track and runners, destroys the others and hands out the route that CalculateDistance
// measured. A level with an instruction waits for StartPlaying to do that step, and prepared_
// keeps it from being done twice. The focus listener registered here stays until onDestroy removes
// it.
void Zorv_GameController::awake() {
    Zorv_AdsManager::HideBanner();
    // A race that loses the window pauses, as a player expects of a phone game.
    if (auto* input = engine::Input::current())
        focusListener_ = input->onFocusLost([this] {
            // The instruction already holds the race still, so losing focus then must not raise
            // the pause panel over it.
            const bool reading =
                gameplay_UI.instructionPanel && gameplay_UI.instructionPanel->activeInHierarchy();
            if (GameManager::Instance().playTime && !isPaused && !reading) PauseGame();
        });
}

// The listener captures this, so it has to go when the controller does; a later call would reach a
// dead object. If there was no input at awake, there is nothing to remove.
void Zorv_GameController::onDestroy() {
    if (auto* input = engine::Input::current(); input && focusListener_)
        input->removeFocusListener(focusListener_);
}

// Null when currentLevel fits no entry, an empty list included, so callers check before reading.
// The pointer goes into gameplay_Level_Props and holds only while that list is not resized.
const Gameplay_Level_Props* Zorv_GameController::level() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(gameplay_Level_Props.size()))
        return nullptr;
    return &gameplay_Level_Props[currentLevel];
}

// Takes the index as a parameter because clampIndices needs the session's set before currentPlayer
// has been assigned.
Gameplay_PlayerProps* Zorv_GameController::runnerSetAt(int index) {
    if (index < 0 || index >= static_cast<int>(playerProps.size())) return nullptr;
    return &playerProps[index];
}

Gameplay_PlayerProps* Zorv_GameController::runnerSet() { return runnerSetAt(currentPlayer); }

// A tampered save or a stale session can name a level, set or skin that is not there.
void Zorv_GameController::clampIndices() {
    GameManager& session = GameManager::Instance();
    auto clamp = [](int& index, int count, const char* what) {
        // With no entries there is no valid index, so the value is left for the later range
        // checks. Otherwise the nearer end is taken: with 5 levels, 7 becomes 4 and -2 becomes 0.
        if (count <= 0 || (index >= 0 && index < count)) return;
        const int fixed = std::clamp(index, 0, count - 1);
        engine::log::warning(std::string(what) + " " + std::to_string(index) +
                             " does not exist; using " + std::to_string(fixed));
        index = fixed;
    };
    clamp(session.selectedLevel, static_cast<int>(gameplay_Level_Props.size()), "Level");
    clamp(session.selectedPlayer, static_cast<int>(playerProps.size()), "Runner set");
    // The shorter of the avatar and texture lists sets the limit: 12 avatars and 8 textures allow
    // skins 0 to 7. An empty list sets no limit. The runner set is clamped first because its
    // textures count here.
    int skins = static_cast<int>(characterAvatars.size());
    if (auto* set = runnerSetAt(session.selectedPlayer)) {
        if (!set->playerTextures.empty())
            skins = skins ? std::min(skins, static_cast<int>(set->playerTextures.size()))
                          : static_cast<int>(set->playerTextures.size());
    }
    clamp(session.selectedTexture, skins, "Skin");
}

void Zorv_GameController::start() {
    engine::World& w = world();
    // A race left from the pause panel goes out with time stopped and audio paused, so both are
    // put back first.
    w.time().timeScale = 1.0f;
    w.setAudioPaused(false);
    GameManager& session = GameManager::Instance();
    // The session is shared between races, so counts and ranks of the last one would otherwise
    // carry into this one's rewards and results.
    session.totalKills = 0;
    session.objectivesAchieved = 0;
    session.winRank = 0;
    session.playTime = false;
    session.showStats = false;
    session.sliderMargin = 0.0f;
    show(gameplay_UI.pauseBtn, false);
    Zorv_SaveLoad::LoadOnce();
    // LevelsUnlocked is a count and selectedLevel an index, so 5 unlocked levels open index 4, the
    // highest. A retry keeps the level the session already holds. The save must be loaded before
    // this read.
    if (!session.isRestart) session.selectedLevel = SaveData::Instance().LevelsUnlocked - 1;
    // The debug fields are one-based: playLevel 3 gives index 2. currentPlayer is read that way
    // here, then overwritten below with the zero-based index.
    if (isDebug) {
        session.selectedLevel = playLevel - 1;
        session.selectedPlayer = currentPlayer - 1;
        session.selectedTexture = currentTexture - 1;
    }
    clampIndices();
    currentLevel = session.selectedLevel;
    currentPlayer = session.selectedPlayer;
    if (gameplay_UI.gameLevel) gameplay_UI.gameLevel->text = std::to_string(currentLevel + 1);
    if (gameplay_UI.totalCoins)
        gameplay_UI.totalCoins->text = std::to_string(SaveData::Instance().Coins);

    if (const Gameplay_Level_Props* current = level()) {
        // A level left unprepared could never end: its runners get no progress bar, so the
        // finish never reaches the outcome. An instructed level is prepared once the player has
        // read it (StartPlaying), a timed one at once.
        if (current->showInstruction) {
            startRoutine(ShowStartInstruction());
        } else if (current->isTimeBased) {
            startRoutine(TimeManager());
            SetInitialProps();
        } else {
            SetInitialProps();
        }
    }
    GamePlaySettings();
    // The banner is asked for when the results come up (showResults): not over the race.
    const std::string started = "gameplay_" + std::to_string(currentLevel + 1) + "_started";
    LogEvents::Instance().Event(started, started, "started");
}

// Meant to run once per race: a second pass would append the route to disPos again and lengthen
// totalDistance. The track is handled before the runners because they are given the route it fills
// in.
void Zorv_GameController::SetInitialProps() {
    prepared_ = true;
    show(gameplay_UI.pauseBtn, true);
    for (int i = 0; i < static_cast<int>(gameplay_Level_Props.size()); ++i) {
        engine::GameObject* track = gameplay_Level_Props[i].gameLevel;
        if (!track) continue;
        if (i == currentLevel) {
            track->setActive(true);
            CalculateDistance();
        } else {
            world().destroy(*track);
        }
    }
    if (playerProps.empty()) return;
    const int skin = GameManager::Instance().selectedTexture;
    for (int s = 0; s < static_cast<int>(playerProps.size()); ++s) {
        Gameplay_PlayerProps& set = playerProps[s];
        if (s != currentPlayer) {
            for (engine::GameObject* runner : {set.player, set.leftAI, set.rightAI})
                if (runner) world().destroy(*runner);
            continue;
        }
        if (set.player) {
            // The player is moved to the spawn point before being switched on, so it does not
            // become active at its old position.
            if (const Gameplay_Level_Props* current = level(); current && current->spawnPoint) {
                set.player->transform().setPosition(current->spawnPoint->transform().position());
                set.player->transform().setRotation(current->spawnPoint->transform().rotation());
            }
            set.player->setActive(true);
            if (!disPos.empty())
                if (auto* runner = set.player->getComponent<BaseBehaviour>())
                    runner->SetDistancePoints(&disPos, &gameObject(), sliderProps.playerSlider);
            if (!set.playerTextures.empty()) {
                // Textures can outnumber avatars when the avatar list is empty, so the face is
                // checked on its own.
                if (skin < static_cast<int>(characterAvatars.size()))
                    for (engine::Image* avatar :
                         {gameplay_UI.firstAvatar, sliderProps.playerAvatar})
                        if (avatar) avatar->sprite = characterAvatars[skin];
                SetMaterials();
            }
        }
        // Each runner's bar shows the same face as its results row.
        auto dressAi = [&](engine::GameObject* ai, const TextureList& skins, engine::Slider* bar,
                           engine::Image* avatar, engine::Image* barAvatar) -> int {
            // The result is the skin drawn, from which nameRivals picks a name; a missing rival or
            // one without skins gives 0.
            if (!ai) return 0;
            if (auto* runner = ai->getComponent<BaseBehaviour>())
                runner->SetDistancePoints(&disPos, &gameObject(), bar);
            if (skins.empty()) return 0;
            const int pick = engine::Random::range(0, static_cast<int>(skins.size()));
            if (pick < static_cast<int>(characterAvatars.size()))
                for (engine::Image* picture : {avatar, barAvatar})
                    if (picture) picture->sprite = characterAvatars[pick];
            Helper::SetTextures(ai, skins[pick]);
            return pick;
        };
        // The left rival has the third results row and the right rival the second, as in
        // rankBadges. Swapping them here would put a face beside the other rival's badge.
        const int leftSkin = dressAi(set.leftAI, set.leftAITextures, sliderProps.leftAISlider,
                                     gameplay_UI.thirdAvatar, sliderProps.leftAIAvatar);
        const int rightSkin = dressAi(set.rightAI, set.rigthAITextures, sliderProps.rightAISlider,
                                      gameplay_UI.secondAvatar, sliderProps.rightAIAvatar);
        nameRivals(set, leftSkin, rightSkin);
    }
}

// A rival's name goes with the skin it wears, and the two always differ: over their heads and
// on their results rows. No draw of its own, so the race's random numbers stay as they were.
void Zorv_GameController::nameRivals(const Gameplay_PlayerProps& set, int leftSkin, int rightSkin) {
    const int count = static_cast<int>(rivalNames.size());
    if (count == 0) return;
    const int left = leftSkin % count;
    int right = rightSkin % count;
    // With 4 names, skins 5 and 1 both land on name 1, so the right rival moves on to 2; from 3 it
    // wraps to 0. It takes at least two names to part them.
    if (right == left) right = (left + 1) % count;
    auto name = [&](engine::GameObject* ai, engine::Text* row, const std::string& text) {
        if (row) row->text = text;
        if (!ai) return;
        // The AI runners' label is not linked to their runner: it is found by its place.
        engine::Text* label = nullptr;
        if (auto* runner = ai->getComponent<BaseBehaviour>()) label = runner->characterName;
        if (!label)
            if (engine::GameObject* name = ai->find("NameCanvas/Name"))
                label = name->getComponent<engine::Text>();
        if (label) label->text = text;
    };
    name(set.leftAI, gameplay_UI.thirdName, rivalNames[left]);
    name(set.rightAI, gameplay_UI.secondName, rivalNames[right]);
}

// Adds up the straight lines between neighbouring points and keeps the points for the runners, so
// the children must stand in route order. Points at 0, 10 and 25 along a line add 10 and then 15.
void Zorv_GameController::CalculateDistance() {
    const Gameplay_Level_Props* current = level();
    if (current && current->distancePoints) {
        for (auto& point : current->distancePoints->children()) {
            const glm::vec3 p = point->transform().position();
            if (!disPos.empty()) totalDistance += glm::distance(disPos.back(), p);
            disPos.push_back(p);
        }
    }
    // The bars' maximum ends 0.2 short of the measured route: 25 becomes 24.8.
    totalDistance -= 0.2f;
    if (sliderProps.playerSlider && sliderProps.leftAISlider && sliderProps.rightAISlider)
        for (engine::Slider* bar :
             {sliderProps.playerSlider, sliderProps.leftAISlider, sliderProps.rightAISlider})
            bar->setMaxValue(totalDistance);
}

void Zorv_GameController::SetMaterials() {
    Gameplay_PlayerProps* set = runnerSet();
    const int skin = GameManager::Instance().selectedTexture;
    if (set && skin >= 0 && skin < static_cast<int>(set->playerTextures.size()))
        Helper::SetTextures(set->player, set->playerTextures[skin]);
}

// The settings are applied once, by disabling sources, because the outcome code that plays them
// does not look at isMusic or isSound.
void Zorv_GameController::GamePlaySettings() {
    const SaveData& save = SaveData::Instance();
    auto off = [](engine::AudioSource* source) {
        if (source) source->setEnabled(false);
    };
    if (!save.isMusic) {
        off(soundProps.bgMusic);
        off(soundProps.waterSFX);
        off(soundProps.resultsMusic);
    }
    if (!save.isSound)
        for (engine::AudioSource* s :
             {soundProps.countDownSFX, soundProps.defaultBtnSFX, soundProps.gameCompleteSFX,
              soundProps.loseSFX, soundProps.winSFX, soundProps.loseVoiceSFX,
              soundProps.winVoiceSFX, soundProps.coinSFX})
            off(s);
}

engine::Routine Zorv_GameController::ShowStartInstruction() {
    // Stopping time holds the race and makes update ignore presses, while the typing below goes on
    // because it waits in real time.
    world().time().timeScale = 0.0f;
    show(gameplay_UI.instructionPanel, true);
    if (gameplay_UI.startInstruction) gameplay_UI.startInstruction->text.clear();
    // The first level's instruction, whatever level this is.
    const std::string text =
        gameplay_Level_Props.empty() ? std::string() : gameplay_Level_Props[0].levelInstruction;
    // A character at a time, not a byte: a half-typed letter would show as a broken glyph.
    for (size_t from = 0; from < text.size();) {
        const size_t to = engine::utf8::nextCharacter(text, from);
        if (gameplay_UI.startInstruction)
            gameplay_UI.startInstruction->text.append(text, from, to - from);
        from = to;
        co_await engine::WaitForSecondsRealtime{0.01f};
    }
}

void Zorv_GameController::StartPlaying() {
    if (!isPaused) world().time().timeScale = 1.0f;  // a paused race stays still until RESUME
    show(gameplay_UI.instructionPanel, false);
    // A level with an instruction gets its track and runners only here; one that start has already
    // prepared is passed over.
    if (!prepared_) SetInitialProps();
    if (const Gameplay_Level_Props* current = level(); current && current->isTimeBased)
        startRoutine(TimeManager());
}

}  // namespace game
