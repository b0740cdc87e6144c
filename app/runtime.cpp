#include "app/runtime.hpp"

#include "engine/audio/audio.hpp"
#include "engine/io/engine_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "sdk/ads/ads_types.hpp"
#include "game/game_types.hpp"

namespace app {

Runtime::Runtime(bool headless) {
    engine::registerEngineTypes();
    engine::registerRenderTypes();
    engine::registerUiTypes();
    sdk::registerAdsTypes();
    game::registerGameTypes();
    world.addSystem(&physics);
    world.addSystem(&audio);
    engine::Audio::open(headless);
    ui.setViewportSize({540, 960});  // headless runs lay out as the default window
}

Runtime::~Runtime() {
    // Objects go before the systems they use.
    world.clear();
    world.removeSystem(&audio);
    world.removeSystem(&physics);
    engine::Audio::close();
}

}  // namespace app
