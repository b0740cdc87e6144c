#include "app/platform/platform.hpp"

#include "engine/input/game_controllers.hpp"
#include "engine/input/haptics.hpp"

namespace app::platform {

void start() {}  // files on disk last as they are

int runFrames(std::function<bool()> step, std::function<int()> finish) {
    while (step()) {
    }
    return finish();
}

void frameEnded(int64_t) {}  // the analytics writer thread writes on its own

void useHaptics(engine::GameControllers& pads) {
    engine::haptics::setBackend([&pads](int ms) { pads.rumble(ms); });
}

int multisamples() { return 4; }  // not on software GL: the renderer knows

glm::vec4 safeAreaInsets() { return glm::vec4(0.0f); }  // a desktop window has no notch

void exposeToPage(PageHooks) {}  // no page around the desktop game

}  // namespace app::platform
