#pragma once
// The desktop window with its OpenGL context.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include <tl/expected.hpp>

struct SDL_Window;
union SDL_Event;

namespace app {

class DesktopWindow {
public:
    static tl::expected<DesktopWindow*, std::string> open(const std::string& title, int width, int height,
                                                          bool fullscreen);
    ~DesktopWindow();

    bool pollEvents(const std::function<void(const SDL_Event&)>& onEvent);  // false once closed
    glm::ivec2 size() const;  // window size in pixels, as pointer positions are given
    void present();     // shows the frame drawn since the last present
    SDL_Window* handle() const { return window_; }

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace app
