#include "app/runtime.hpp"

#include "engine/audio/audio.hpp"
#include "engine/engine_types.hpp"
#include "game/game_types.hpp"

namespace app {

Runtime::Runtime(bool headless) {
    engine::registerEngineTypes();
    game::registerGameTypes();
    world.addSystem(&physics);
    world.addSystem(&audio);
    world.addSystem(&messaging);
    sdk::Messaging::setInstance(&messaging);
    engine::Audio::open(headless, true);  // the device opens once the first frame is drawn
    ui.setViewportSize({540, 960});       // headless runs lay out as the default window
}

Runtime::~Runtime() {
    // Objects go before the systems they use.
    world.clear();
    if (sdk::Messaging::instance() == &messaging) sdk::Messaging::setInstance(nullptr);
    messaging.stop();
    world.removeSystem(&messaging);
    world.removeSystem(&audio);
    world.removeSystem(&physics);
    engine::Audio::close();
}

}  // namespace app
