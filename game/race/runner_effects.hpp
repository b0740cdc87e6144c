#pragma once
// The runner's own effects, read from its state each frame: a splash when it enters the water
// and spray while it swims, a puff of dust when it lands, a struggle in the water when it is not
// swimming, and a splash where it went under when it drowns. That last splash and its sound sit
// outside the runner, so they play on while the dead runner is switched off.
#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
class ParticleEmitter;
}  // namespace engine

namespace game {

class BaseBehaviour;

class RunnerEffects : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;      // finds the runner; takes the drowning splash out of it
    void update() override;     // bursts, spray and the struggle as the runner's state changes
    void onDisable() override;  // a runner switched off below the water has drowned
    void onDestroy() override;  // the drowning splash goes with the runner

    // --- fields ---
    engine::ParticleEmitter* splash = nullptr;  // water thrown up; its rate runs while swimming
    engine::ParticleEmitter* dust = nullptr;    // kicked up on landing
    engine::ParticleEmitter* drownSplash = nullptr;  // burst where a drowning runner went under
    engine::AudioSource* splashSFX = nullptr;        // on entering the water and on drowning
    int splashBurst = 40;                            // particles on entering the water
    float swimRate = 25.0f;                          // particles per second while swimming
    int dustBurst = 14;                              // particles on landing
    int drownBurst = 70;                             // particles when it goes under
    float waterLevel = -0.1f;  // height of the pools' surface; feet below it are in the water
    float seaLevel = -2.2f;    // height of the sea; a runner that dies below it fell into the sea

private:
    bool struggling() const;  // in the water without a swim stroke to show

    BaseBehaviour* runner_ = nullptr;
    engine::GameObject* drownObject_ = nullptr;  // the drowning splash, once taken out
    bool wasSwimming_ = false;
    bool wasGrounded_ = true;
    bool wasStruggling_ = false;
};

}  // namespace game
