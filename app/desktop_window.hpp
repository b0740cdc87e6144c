#pragma once
// The desktop window with its OpenGL context.
#include <string>

#include <tl/expected.hpp>

struct SDL_Window;

namespace app {

class DesktopWindow {
public:
    static tl::expected<DesktopWindow*, std::string> open(const std::string& title, int width, int height,
                                                          bool fullscreen);
    ~DesktopWindow();

    bool pollEvents();  // false once the player closed the window
    void present();     // shows the frame drawn since the last present
    SDL_Window* handle() const { return window_; }

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace app
