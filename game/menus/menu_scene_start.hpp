#pragma once
// How every menu scene's controller begins: its "started" report, the clock and the sound back
// on (a return from a paused race brings both stopped), and the save file loaded once a process.
#include <string>

#include "engine/core/world.hpp"
#include "game/services/log_events.hpp"
#include "game/state/zorv_save_load.hpp"

namespace game {

inline void startMenuScene(engine::World& world, const std::string& startedEvent) {
    LogEvents::Instance().Event(startedEvent, startedEvent, "started");
    world.time().timeScale = 1.0f;
    world.setAudioPaused(false);
    Zorv_SaveLoad::LoadOnce();
}

}  // namespace game
