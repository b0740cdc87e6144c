#pragma once
// The engine's systems for one game process, plugged into its world in frame order: input,
// tweens, interface, scene loading, physics, audio.
#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/ui_system.hpp"
#include "sdk/tween/tweens.hpp"

namespace app {

class Runtime {
public:
    explicit Runtime(bool headless);  // registers every type; headless runs silent
    ~Runtime();

    engine::World world;
    engine::Input input{world};
    sdk::Tweens tweens{world};   // menus' pop-ins and moving props; before the UI lays out
    engine::UiSystem ui{world};  // after the input: it reads this frame's pointer
    engine::SceneManager scenes{world};
    engine::PhysicsWorld physics;
    engine::AudioSystem audio{world};
};

}  // namespace app
