// The race: the first tap, the race clock and the grade display.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/speed_field_of_view.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/vibration.hpp"

namespace game {

void Zorv_GameController::update() {
    // A press while the game stands still (the instruction, the pause panel) is the panel's.
    if (startNow || world().time().timeScale <= 0.0f || !engine::Input::worldPointerDown()) return;
    startNow = true;
    if (soundProps.startSFX) soundProps.startSFX->play();
    GameManager::Instance().playTime = true;
    Zorv_AdsManager::RaceStarted();
    startRoutine(TimeManager());
    if (gameplay_UI.tapToRun) gameplay_UI.tapToRun->gameObject().setActive(false);
}

// Counts by real seconds, so a pause is handled by skipping the count, not by the time scale. A
// wait already running when playTime turns false still adds its second.
engine::Routine Zorv_GameController::TimeManager() {
    while (GameManager::Instance().playTime) {
        co_await engine::WaitForSecondsRealtime{1.0f};
        if (!isPaused) {
            totalSeconds += 1;
            SetTime();
        }
    }
}

void Zorv_GameController::Timer() { startRoutine(TimeManager()); }

// Expects totalSeconds to have just been raised, since a value of 0 would also count as a full
// minute. From 1 minute 59 the next tick gives 60, which becomes 2 and 0 and reads "02 : 00".
void Zorv_GameController::SetTime() {
    if (totalSeconds % 60 == 0) {
        totalMinutes += 1;
        totalSeconds = 0;
    }
    _Minutes = (totalMinutes <= 9 ? _Zero : "") + std::to_string(totalMinutes);
    _Seconds = (totalSeconds < 10 ? _Zero : "") + std::to_string(totalSeconds);
    levelTime = _Minutes + _Colon + _Seconds;
    if (gameplay_UI.levelTime) gameplay_UI.levelTime->text = levelTime;
}

void Zorv_GameController::PlayerAction(const std::string& _ActionType, glm::vec4 _Color) {
    if (!gameplay_UI.actionAnimator || !gameplay_UI.performanceText) return;
    const std::string shown = streak_.graded(_ActionType);
    if (streak_.burst()) {
        // Every third PERFECT in a row: the view kicks wide for a moment, and a tick in the hand.
        if (auto* camera = engine::Camera::main(world()))
            if (auto* view = camera->gameObject().getComponent<SpeedFieldOfView>())
                view->punch(10.0f);
        game::vibrate(game::kStreakVibrationMs);
    }
    gameplay_UI.performanceText->text = shown;
    gameplay_UI.performanceText->color = _Color;
    gameplay_UI.actionAnimator->play("ActionAnim");
}

}  // namespace game
