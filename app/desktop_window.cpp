/*
 * Opens an SDL window with an OpenGL 3.3 core context, hands its events to a callback and swaps
 * its buffers. The constructor is private, so open() makes the object, and only once both window
 * and context exist; the caller owns the pointer it returns.
 */
#include "app/desktop_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

namespace app {

tl::expected<DesktopWindow*, std::string> DesktopWindow::open(const std::string& title, int width, int height,
                                                              bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return tl::unexpected(std::string("cannot start the video system: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, flags);
    if (!window) return tl::unexpected(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // No DesktopWindow owns the window yet, so no destructor would free it.
        SDL_DestroyWindow(window);
        return tl::unexpected(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    }
    SDL_GL_SetSwapInterval(1);
    auto* w = new DesktopWindow();
    w->window_ = window;
    w->context_ = context;
    return w;
}

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::pollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Quitting does not end the loop: the queue is drained and onEvent gets the quit event
        // too.
        if (e.type == SDL_QUIT) open = false;
        onEvent(e);
    }
    return open;
}

// In SDL's screen coordinates; on a high-DPI display the drawable can have more pixels than this.
glm::ivec2 DesktopWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void DesktopWindow::present() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.45f, 0.72f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
