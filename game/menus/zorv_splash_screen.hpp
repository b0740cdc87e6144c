#pragma once
// The splash scene's controller: loads the save file once per process, starts the background
// music, blinks the splash image, fills the bar and, after the configured wait, loads the next
// scene at once.
#include "engine/core/component.hpp"
#include "game/menus/splash_properties.hpp"

namespace game {

class Zorv_SplashScreen : public engine::Component {
public:
    static constexpr int kMaxBlinkCycles = 100;  // a looping blink ends after this many

    // --- lifecycle ---
    void start() override;  // time and audio on, music, blink timing, load once, routines

    // --- operations ---
    void InitializeGame();  // loads the save file and marks the session initialized

    // --- routines, started by the controller itself ---
    engine::Routine BlinkManager();   // the sweeps, as blinkType says
    engine::Routine BlinkEffect();    // one sweep: maxValue steps of alphaDifference
    engine::Routine LoadNextScene();  // waitTime, full bar, 0.5 s, then nextScene

    // --- fields ---
    SplashProperties splashProps;    // settings
    float maxAlpha = 1.0f;           // current alpha of the splash image, changed step by step
    float alphaDifference = 0.015f;  // alpha change per step; positive fades out
    float splashDelay = 0.0f;        // seconds between two steps, computed at start
    float sweepDelay = 0.0f;         // seconds between two sweeps, computed at start
    float maxValue = 76.0f;          // steps in one sweep

private:
    void startMusic();
};

}  // namespace game
