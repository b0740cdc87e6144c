#include "app/lifecycle.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"
#include "game/state/zorv_save_load.hpp"

namespace app {
namespace {

bool isAppEvent(Uint32 type) {
    return type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND ||
           type == SDL_APP_WILLENTERFOREGROUND || type == SDL_APP_DIDENTERFOREGROUND;
}

}  // namespace

int Lifecycle::onPostedEvent(void* lifecycle, SDL_Event* e) {
    if (isAppEvent(e->type)) static_cast<Lifecycle*>(lifecycle)->handleAppEvent(e->type);
    return 1;
}

Lifecycle::~Lifecycle() {
    if (watching_) SDL_DelEventWatch(onPostedEvent, this);
}

void Lifecycle::watchAppEvents() {
    if (watching_) return;
    SDL_AddEventWatch(onPostedEvent, this);
    watching_ = true;
}

void Lifecycle::handleAppEvent(Uint32 type) {
    if (type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND)
        enterBackground();
    if (type == SDL_APP_WILLENTERFOREGROUND || type == SDL_APP_DIDENTERFOREGROUND)
        enterForeground();
}

void Lifecycle::handleEvent(const SDL_Event& e) {
    if (isAppEvent(e.type)) {
        if (!watching_) handleAppEvent(e.type);
        return;
    }
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                enterBackground();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED)
                enterForeground();
            break;
        default:
            break;
    }
}

void Lifecycle::enterBackground() {
    if (away_) return;  // "will" and "did" both come, and focus loss with them
    away_ = true;       // the input lets go and tells the game itself (feedSdlEvent)
    engine::Audio::suspend(true);
    // A phone often kills a backgrounded app: an event bought a moment ago must be on disk.
    Zorv_SaveLoad::Flush();
    // A failed write is logged by the store and keeps the values for the next try.
    if (auto flushed = engine::Preferences::instance().flush(); !flushed)
        engine::log::error(
            "going to the background: preferences kept in memory, to be saved again");
}

void Lifecycle::enterForeground() {
    if (!away_) return;
    away_ = false;
    engine::Audio::suspend(false);
    engine::Audio::backend().setPausedAll(world_.audioPaused());  // a paused race keeps its silence
}

}  // namespace app
