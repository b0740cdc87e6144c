#include "app/runtime.hpp"

#include "engine/audio/audio.hpp"
#include "engine/io/engine_types.hpp"
#include "engine/render/render_types.hpp"
#include "game/game_types.hpp"

namespace app {

Runtime::Runtime(bool headless) {
    engine::registerEngineTypes();
    engine::registerRenderTypes();
    game::registerGameTypes();
    world.addSystem(&physics);
    world.addSystem(&audio);
    engine::Audio::open(headless);
}

Runtime::~Runtime() {
    // Objects go before the systems they use.
    world.clear();
    world.removeSystem(&audio);
    world.removeSystem(&physics);
    engine::Audio::close();
}

}  // namespace app
