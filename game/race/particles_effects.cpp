#include "game/race/particles_effects.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/tags.hpp"

namespace game {

void ParticlesEffects::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::playerTag) || isEntered) return;
    isEntered = true;
    startRoutine(ParticlesEffect());
}

engine::Routine ParticlesEffects::ParticlesEffect() {
    // The runner's finish may be counted after this event; let winRank catch up first.
    co_await engine::WaitForSecondsRealtime{0.2f};
    if (GameManager::Instance().winRank != 1) co_return;
    if (fireworkSFX) fireworkSFX->play();
    // Real time: the show goes on while the results panel pauses the game.
    for (int i = 0; i < static_cast<int>(gameObject().children().size()); ++i) {
        if (engine::GameObject* effect = gameObject().child(i)) effect->setActive(true);
        co_await engine::WaitForSecondsRealtime{particleDelay};
    }
}

}  // namespace game
