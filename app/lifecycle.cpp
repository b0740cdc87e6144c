#include "app/lifecycle.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"

namespace app {

void Lifecycle::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                enterBackground();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                enterForeground();
            break;
        default: break;
    }
}

void Lifecycle::enterBackground() {
    if (away_) return;  // "will" and "did" both come, and focus loss with them
    away_ = true;  // the input lets go and tells the game itself (feedSdlEvent)
    engine::Audio::suspend(true);
    // A failed write is logged by the store and keeps the values for the next try.
    if (auto flushed = engine::Preferences::instance().flush(); !flushed)
        engine::log::error("going to the background: preferences kept in memory, to be saved again");
}

void Lifecycle::enterForeground() {
    if (!away_) return;
    away_ = false;
    engine::Audio::suspend(false);
    engine::Audio::backend().setPausedAll(world_.audioPaused());  // a paused race keeps its silence
}

}  // namespace app
