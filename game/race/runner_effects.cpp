#include "game/race/runner_effects.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/race/base_behaviour.hpp"

namespace game {
namespace {

constexpr const char* kStruggling = "Struggling";  // animator bool of the runner's figure

bool inside(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* o = object.parent(); o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

void RunnerEffects::start() {
    runner_ = gameObject().getComponent<BaseBehaviour>();
    if (runner_) {
        wasSwimming_ = runner_->isSwimig;
        wasGrounded_ = runner_->isGrounded;
    }
    if (drownSplash && inside(drownSplash->gameObject(), gameObject())) {
        drownObject_ = &drownSplash->gameObject();
        drownObject_->setParent(nullptr, true);
    }
}

bool RunnerEffects::struggling() const {
    if (runner_->isDone || runner_->transform().position().y >= waterLevel) return false;
    // Armed and stroking is swimming; anything else in the water is going under.
    const engine::Animator* animator = runner_->m_Animator;
    return !(runner_->isSwimig && animator && animator->getBool("Swiming"));
}

void RunnerEffects::update() {
    if (!runner_) return;
    // Swimming is the armed swim action with the runner in the water (below the track's top).
    const bool swimming = runner_->isSwimig && runner_->transform().position().y < -0.2f;
    if (swimming && !wasSwimming_ && splashSFX) splashSFX->play();
    const bool struggle = struggling();
    if (struggle != wasStruggling_ && runner_->m_Animator &&
        runner_->m_Animator->hasParameter(kStruggling))
        runner_->m_Animator->setBool(kStruggling, struggle);
    wasStruggling_ = struggle;

    if (engine::ParticleEmitter::simulated()) {
        if (splash) {
            if (swimming && !wasSwimming_) splash->emit(splashBurst);
            splash->rate = swimming ? swimRate : 0.0f;
        }
        if (dust && runner_->isGrounded && !wasGrounded_ && !swimming) dust->emit(dustBurst);
    }
    wasSwimming_ = swimming;
    wasGrounded_ = runner_->isGrounded;
}

void RunnerEffects::onDisable() {
    wasStruggling_ = false;  // the animator starts over when the runner comes back
    if (!runner_ || !runner_->isDead) return;
    const glm::vec3 at = runner_->transform().position();
    if (at.y >= waterLevel) return;  // a crash on the track
    // The surface it went through: the sea under the track, or the pool it was in.
    const float surface = at.y < seaLevel ? seaLevel : waterLevel;
    if (drownSplash) {
        drownSplash->transform().setPosition({at.x, surface, at.z});
        drownSplash->emit(drownBurst);
    }
    if (splashSFX) splashSFX->play();
}

void RunnerEffects::onDestroy() {
    if (drownObject_ && !drownObject_->isDestroyed()) world().destroy(*drownObject_);
}

}  // namespace game
