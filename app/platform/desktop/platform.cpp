#include "app/platform/platform.hpp"

namespace app::platform {

void start() {}  // files on disk last as they are

int runFrames(std::function<bool()> step, std::function<int()> finish) {
    while (step()) {
    }
    return finish();
}

void frameEnded(int64_t) {}  // the analytics writer thread writes on its own

int multisamples() { return 4; }  // not on software GL: the renderer knows

void exposeToPage(PageHooks) {}  // no page around the desktop game

}  // namespace app::platform
