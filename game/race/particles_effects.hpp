#pragma once
// Sits on a trigger volume at the finish line: when the human runner crosses it having won, it
// plays the fireworks sound and switches its children (the single effects) on one by one.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class ParticlesEffects : public engine::Component {
public:
    // --- physics events ---
    void onTriggerEnter(engine::Collider& other) override;  // the human runner starts it, once

    // --- routines ---
    engine::Routine ParticlesEffect();  // sound, then each child in turn, on real time

    // --- fields ---
    engine::AudioSource* fireworkSFX = nullptr;  // the fireworks sound
    float particleDelay = 0.0f;                  // seconds between two effects (set in the scene)
    bool isEntered = false;                      // the effect has been started
};

}  // namespace game
