#pragma once
// The runner's own effects, read from its state each frame: a splash when it enters the water
// and spray while it swims, a puff of dust when it lands.
#include "engine/core/component.hpp"

namespace engine {
class ParticleEmitter;
}

namespace game {

class BaseBehaviour;

class RunnerEffects : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;   // finds the runner on the same object
    void update() override;  // bursts and spray as the runner's state changes

    // --- fields ---
    engine::ParticleEmitter* splash = nullptr;  // water thrown up; its rate runs while swimming
    engine::ParticleEmitter* dust = nullptr;    // kicked up on landing
    int splashBurst = 40;                       // particles on entering the water
    float swimRate = 25.0f;                     // particles per second while swimming
    int dustBurst = 14;                         // particles on landing

private:
    BaseBehaviour* runner_ = nullptr;
    bool wasSwimming_ = false;
    bool wasGrounded_ = true;
};

}  // namespace game
