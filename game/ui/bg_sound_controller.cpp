/*
 * The first object to wake claims a static pointer and survives scene loads; the static helpers
 * search that object's audio sources on behalf of a scene's own source.
 */
#include "game/ui/bg_sound_controller.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"

namespace game {

BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::awake() {
    if (instance && instance != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void BgSoundController::giveWayTo(const engine::AudioSource& own) {
    if (!instance || &instance->gameObject() == &own.gameObject()) return;
    // Sources are disabled rather than destroyed, so carrying() later passes over them.
    for (engine::AudioSource* source : instance->gameObject().getComponents<engine::AudioSource>())
        source->setEnabled(false);
}

engine::AudioSource* BgSoundController::carrying(const engine::AudioSource& own) {
    if (!instance || &instance->gameObject() == &own.gameObject() || !own.clip) return nullptr;
    // Different clip objects still match by path; the empty check stops two pathless clips from
    // matching.
    for (engine::AudioSource* source : instance->gameObject().getComponents<engine::AudioSource>())
        if (source->enabled() && source->isPlaying() && source->clip &&
            (source->clip == own.clip ||
             (!own.clip->path().empty() && source->clip->path() == own.clip->path())))
            return source;
    return nullptr;
}

void BgSoundController::onDestroy() {
    // A departing duplicate must not clear the keeper's pointer.
    if (instance == this) instance = nullptr;
}

}  // namespace game
