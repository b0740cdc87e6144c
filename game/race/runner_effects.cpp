#include "game/race/runner_effects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/race/base_behaviour.hpp"

namespace game {

void RunnerEffects::start() {
    runner_ = gameObject().getComponent<BaseBehaviour>();
    if (runner_) {
        wasSwimming_ = runner_->isSwimig;
        wasGrounded_ = runner_->isGrounded;
    }
}

void RunnerEffects::update() {
    if (!runner_ || !engine::ParticleEmitter::simulated()) return;
    // Swimming is the armed swim action with the runner in the water (below the track's top).
    const bool swimming = runner_->isSwimig && runner_->transform().position().y < -0.2f;
    if (splash) {
        if (swimming && !wasSwimming_) splash->emit(splashBurst);
        splash->rate = swimming ? swimRate : 0.0f;
    }
    if (dust && runner_->isGrounded && !wasGrounded_ && !swimming) dust->emit(dustBurst);
    wasSwimming_ = swimming;
    wasGrounded_ = runner_->isGrounded;
}

}  // namespace game
