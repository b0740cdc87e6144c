#pragma once
// The engine's systems for one game process, plugged into its world in frame order: input,
// interface, scene loading, physics, audio, tweens, then the push-messaging service (started by the
// game's notification hook, so runs without one never touch the inbox).
#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/ui_system.hpp"
#include "sdk/messaging/messaging.hpp"
#include "sdk/tween/tweens.hpp"

namespace app {

class Runtime {
public:
    explicit Runtime(bool headless);  // registers every type; headless runs silent
    ~Runtime();

    engine::World world;
    engine::Input input{world};
    engine::UiSystem ui{world};  // after the input: it reads this frame's pointer
    engine::SceneManager scenes{world};
    engine::PhysicsWorld physics;
    engine::AudioSystem audio{world};
    sdk::Messaging messaging;   // plugged in as the game's push-messaging service
    sdk::Tweens tweens{world};  // the interface's move, rotate and scale tweens
};

}  // namespace app
