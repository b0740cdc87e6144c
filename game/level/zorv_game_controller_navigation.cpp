// The ways out of a race and back into it: pause, retry, next level, menu, respawn.
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/services/log_events.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/game_manager.hpp"

namespace game {

void Zorv_GameController::ShowAds(int sequenceID) {
    Zorv_AdsManager::ShowInterstitial(sequenceID, "Game Play - Level : " + std::to_string(currentLevel + 1));
}

void Zorv_GameController::PauseGame() {
    isPaused = true;
    timerPaused = !timerPaused;
    ShowAds(PauseSequenceID);  // a placement of its own, so the service can keep the pause free of ads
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
    GameManager::Instance().isRestart = true;
    show(gameplay_UI.pausePanel, false);
    show(gameplay_UI.loadingPanel, true);
    startRoutine(LoadScene(world().scene().name()));
    LogEvents::Instance().Event("gameplay_to_replay_level", "gameplay_to_replay_level", "completed");
}

void Zorv_GameController::NextLevel() {
    GameManager& session = GameManager::Instance();
    session.isRestart = false;
    if (session.selectedLevel < static_cast<int>(gameplay_Level_Props.size()) - 1) session.selectedLevel += 1;
    show(gameplay_UI.pausePanel, false);
    LoadNextScene();
}

void Zorv_GameController::LoadNextScene() {
    show(gameplay_UI.loadingPanel, true);
    startRoutine(LoadScene(std::string(sceneName(NextScene))));
    LogEvents::Instance().Event("gameplay_to_next_level", "gameplay_to_next_level", "completed");
}

void Zorv_GameController::MainMenu() {
    LogEvents::Instance().Event("gameplay_to_main_menu", "gameplay_to_main_menu", "completed");
    show(gameplay_UI.pausePanel, false);
    show(gameplay_UI.loadingPanel, true);
    startRoutine(LoadScene(std::string(sceneName(PreviousScene))));
}

engine::Routine Zorv_GameController::LoadScene(std::string name) {
    co_await engine::WaitForSecondsRealtime{1.0f};
    auto* scenes = engine::SceneManager::current();
    if (!scenes) co_return;
    auto load = scenes->loadSceneAsync(name);
    while (!load->isDone && load->error.empty()) {
        const float progress = load->progress;
        const bool nearlyThere = progress >= 0.9f;
        if (gameplay_UI.loadProgressText)
            gameplay_UI.loadProgressText->text =
                nearlyThere ? "100%" : std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%";
        if (gameplay_UI.loadingBarFill) gameplay_UI.loadingBarFill->fillAmount = nearlyThere ? 1.0f : progress;
        co_await engine::NextFrame{};
    }
}

void Zorv_GameController::ReSpawnPlayer(engine::GameObject* _RagDoll, engine::GameObject* _Player) {
    startRoutine(SpawnNow(_RagDoll, _Player));
}

engine::Routine Zorv_GameController::SpawnNow(engine::GameObject* _RagDoll, engine::GameObject* _Player) {
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (_RagDoll) _RagDoll->setActive(false);
    if (_Player) {
        if (auto* runner = _Player->getComponent<BaseBehaviour>()) runner->ResetPlayer();
        _Player->setActive(true);
    }
}

}  // namespace game
