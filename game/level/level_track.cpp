/*
 * Builds the level's track on waking or on an earlier direct call, whichever comes first, and
 * remembers it so that later calls return the same object.
 */
#include "game/level/level_track.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/io/scene_file.hpp"

namespace game {

void LevelTrack::awake() { build(); }

engine::GameObject* LevelTrack::build() {
    if (built_ || prefab.empty() || !gameObject().scene()) return built_;
    auto track = engine::instantiatePrefab(prefab, *gameObject().scene(), &gameObject());
    if (!track) {
        // built_ stays null after a failure, so another call tries again.
        engine::log::warning("level " + gameObject().name() + ": " + track.error());
        return nullptr;
    }
    built_ = *track;
    return built_;
}

}  // namespace game
