#pragma once
// Going to the background and coming back. Away (a phone's app switch, or the desktop window
// losing focus): the input lets go and tells the game (a running race pauses; feedSdlEvent does
// that), every voice holds,
// the save record is written if it changed (and waited for) and the preference store is written
// out. Back: the voices go on; a paused race waits for the
// player. The app may be killed while away, so nothing unsaved may be left behind by then.
#include <SDL.h>

#include "engine/core/world.hpp"

namespace app {

class Lifecycle {
public:
    explicit Lifecycle(engine::World& world) : world_(world) {}
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // A phone may stop the app before its queued events are read (Android delivers them only
    // after coming back), so the app's own events are taken as SDL posts them, through a watch.
    // From then on handleEvent leaves them to the watch.
    void watchAppEvents();
    void handleEvent(const SDL_Event& event);  // the window's and the app's events
    void enterBackground();
    void enterForeground();
    bool away() const { return away_; }

private:
    static int onPostedEvent(void* lifecycle, SDL_Event* event);
    void handleAppEvent(Uint32 type);

    engine::World& world_;
    bool away_ = false;
    bool watching_ = false;
};

}  // namespace app
