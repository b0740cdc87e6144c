// The ways out of a race and back into it: pause, retry, next level, menu, respawn.
#include "engine/audio/audio_source.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/services/log_events.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/ui/background_load.hpp"

namespace game {

// currentLevel counts from 0, so the ad label adds one: index 4 reads "Game Play - Level : 5".
void Zorv_GameController::ShowAds(int sequenceID) {
    Zorv_AdsManager::ShowInterstitial(sequenceID,
                                      "Game Play - Level : " + std::to_string(currentLevel + 1));
}

// isPaused is what stops TimeManager from counting, since that clock waits in real time and
// ignores the zero time scale. ResumeGame has to undo both the time scale and the audio pause, or
// the race stays frozen and silent.
void Zorv_GameController::PauseGame() {
    isPaused = true;
    timerPaused = !timerPaused;
    ShowAds(
        PauseSequenceID);  // a placement of its own, so the service can keep the pause free of ads
    world().time().timeScale = 0.0f;
    world().setAudioPaused(true);
    show(gameplay_UI.pausePanel, true);
}

void Zorv_GameController::ResumeGame() {
    world().time().timeScale = 1.0f;
    world().setAudioPaused(false);
    show(gameplay_UI.pausePanel, false);
    isPaused = false;
    timerPaused = !timerPaused;
}

void Zorv_GameController::RetryLevel() {
    // Makes the next start() keep selectedLevel instead of taking the highest unlocked level from
    // the save.
    GameManager::Instance().isRestart = true;
    leaveFor(world().scene().name());
    LogEvents::Instance().Event("gameplay_to_replay_level", "gameplay_to_replay_level",
                                "completed");
}

void Zorv_GameController::NextLevel() {
    GameManager& session = GameManager::Instance();
    const int played = session.selectedLevel;
    session.isRestart = false;
    // The index stops at the last record: with ten levels, 8 becomes 9 and 9 stays 9.
    if (session.selectedLevel < static_cast<int>(gameplay_Level_Props.size()) - 1)
        session.selectedLevel += 1;
    // isRestart must already be false here, so that the next start() takes its level from
    // LevelsUnlocked.
    LoadNextScene();
    // leaveFor has just stored the index already moved on, so this has to come after it. It is
    // still in time, because LoadScene reads the value only after its one-second wait.
    levelIfStaying_ = played;  // a failed load must not count NEXT twice
}

void Zorv_GameController::LoadNextScene() {
    leaveFor(std::string(sceneName(NextScene)));
    LogEvents::Instance().Event("gameplay_to_next_level", "gameplay_to_next_level", "completed");
}

void Zorv_GameController::MainMenu() {
    LogEvents::Instance().Event("gameplay_to_main_menu", "gameplay_to_main_menu", "completed");
    leaveFor(std::string(sceneName(PreviousScene)));
}

void Zorv_GameController::leaveFor(std::string scene) {
    cameFromPause_ = gameplay_UI.pausePanel && gameplay_UI.pausePanel->activeSelf();
    levelIfStaying_ = GameManager::Instance().selectedLevel;
    show(gameplay_UI.pausePanel, false);
    show(gameplay_UI.loadingPanel, true);
    // The interstitial of a race comes as the player leaves its results, over the loading
    // panel, so it never hides results they have not seen.
    if (resultsShown_) ShowAds(SequenceID);
    startRoutine(LoadScene(std::move(scene)));
}

// The name is taken by value because the routine runs on after leaveFor has returned. Waits are in
// real time or by frame, so leaving from the pause panel works while the time scale is zero.
engine::Routine Zorv_GameController::LoadScene(std::string name) {
    co_await engine::WaitForSecondsRealtime{1.0f};
    auto load = startSceneLoad(name);
    while (!load->isDone && load->error.empty()) {
        showLoadProgress(load->progress, gameplay_UI.loadProgressText, gameplay_UI.loadingBarFill);
        co_await engine::NextFrame{};
    }
    // On success the loading panel is left up.
    if (load->error.empty()) co_return;
    // The error is logged; still in this race, the player gets back the panel they tapped.
    if (levelIfStaying_) GameManager::Instance().selectedLevel = *levelIfStaying_;
    show(gameplay_UI.loadingPanel, false);
    if (cameFromPause_) show(gameplay_UI.pausePanel, true);
}

void Zorv_GameController::ReSpawnPlayer(engine::GameObject* _RagDoll, engine::GameObject* _Player) {
    startRoutine(SpawnNow(_RagDoll, _Player));
}

// The two seconds are real time, so they also pass during a pause. Either object may be null and
// is then skipped.
engine::Routine Zorv_GameController::SpawnNow(engine::GameObject* _RagDoll,
                                              engine::GameObject* _Player) {
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (_RagDoll) _RagDoll->setActive(false);
    if (_Player) {
        // Reset first, so the runner is not switched back on in its old state.
        if (auto* runner = _Player->getComponent<BaseBehaviour>()) runner->ResetPlayer();
        _Player->setActive(true);
    }
}

}  // namespace game
