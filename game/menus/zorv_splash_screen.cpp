/*
 * Prepares the session and shows the splash while a timer runs towards the next scene. The start
 * loads the save if nobody has yet, decides on music from it, and derives the blink timing before
 * the routines that use it. Blinking and scene loading then run side by side, and neither waits
 * for the other. The sweeps share maxAlpha and alphaDifference: the managing routine sets
 * direction and starting point, the sweep routine steps the alpha.
 */
#include "game/menus/zorv_splash_screen.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "game/ui/bg_sound_controller.hpp"

namespace game {

void Zorv_SplashScreen::start() {
    world().time().timeScale = 1.0f;
    world().setAudioPaused(false);
    // The save first: it holds the music setting, and a player who turned music off hears none.
    if (!GameManager::Instance().Initialized) InitializeGame();
    startMusic();

    const float speedShare = splashProps.blinkSpeed / 223.0f;
    splashDelay = alphaDifference * 3.0f - speedShare;
    // The pause outlasts the sweep it waits for, so two sweeps do not overlap. With blinkSpeed
    // 2.23 the share is 0.01, a step takes 0.035 s, 76 steps take 2.66 s, and the pause is 0.035 *
    // 86 = 3.01 s.
    sweepDelay = splashDelay * (maxValue + speedShare * 1000.0f);

    if (splashProps.canBlink) {
        if (splashProps.splashImage)
            startRoutine(BlinkManager());
        else
            engine::log::warning("No splash image reference is assigned to blink");
    }
    startRoutine(LoadNextScene());
}

void Zorv_SplashScreen::InitializeGame() {
    Zorv_SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
}

void Zorv_SplashScreen::startMusic() {
    engine::AudioSource* music = splashProps.bgMusic;
    if (!splashProps.playBgMusic || !music) return;
    if (!SaveData::Instance().isMusic) {
        music->setEnabled(false);
        return;
    }
    music->play();
    if (!splashProps.sameBGMInNextScene) return;
    // On a second visit the keeper already plays; this object's new keeper removes it again.
    auto* keeper = music->gameObject().getComponent<BgSoundController>();
    if (!keeper) keeper = &music->gameObject().addComponent<BgSoundController>();
    keeper->setEnabled(true);
}

engine::Routine Zorv_SplashScreen::BlinkEffect() {
    for (float i = 0.0f; i < maxValue; i += 1.0f) {
        // Both read afresh: the sweep routine may turn the direction round mid-sweep.
        maxAlpha -= alphaDifference;
        if (splashProps.splashImage) splashProps.splashImage->color = {1.0f, 1.0f, 1.0f, maxAlpha};
        co_await engine::WaitForSeconds{splashDelay};
    }
}

engine::Routine Zorv_SplashScreen::BlinkManager() {
    using BlinkType = SplashProperties::BlinkType;
    if (splashProps.blinkType == BlinkType::onlyOnce) {
        startRoutine(BlinkEffect());
        co_await engine::WaitForSeconds{sweepDelay};
        // The second sweep climbs from where the first ended: 1 - 76 * 0.015 = -0.14, then back to
        // 1.
        alphaDifference = -alphaDifference;
        startRoutine(BlinkEffect());
    } else if (splashProps.blinkType == BlinkType::inLoop) {
        startRoutine(BlinkEffect());
        co_await engine::WaitForSeconds{sweepDelay};
        for (int cycles = 0;;) {
            // Drops the overshoot of the sweep before, about -0.14, so that rounding and overshoot
            // do not build up over the cycles.
            maxAlpha = 0.0f;
            alphaDifference = -alphaDifference;
            startRoutine(BlinkEffect());
            co_await engine::WaitForSeconds{sweepDelay};
            alphaDifference = -alphaDifference;
            maxAlpha = 1.0f;
            // Leaves after a fade-in, so the image ends opaque.
            if (++cycles >= kMaxBlinkCycles) break;
            startRoutine(BlinkEffect());
            co_await engine::WaitForSeconds{sweepDelay};
        }
    }
}

engine::Routine Zorv_SplashScreen::LoadNextScene() {
    co_await engine::WaitForSeconds{splashProps.waitTime};
    if (splashProps.fillBar) splashProps.fillBar->fillAmount = 1.0f;
    co_await engine::WaitForSeconds{0.5f};
    if (auto* scenes = engine::SceneManager::current())
        scenes->loadScene(std::string(sceneName(splashProps.nextScene)));
}

}  // namespace game
