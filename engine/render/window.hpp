#pragma once
// The game's window with its OpenGL context: desktop GL 3.3 core or OpenGL ES 3.0, chosen when
// it opens. Functions come through libepoxy; shaders get their first lines from shaderHeader().
//
// A frame: the world renders into the back buffer, screenshots and readPixels() read it, then
// present() swaps. Reading after the swap would read an undefined buffer.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace engine {

enum class GraphicsApi {
    OpenGL33,    // desktop OpenGL 3.3 core profile
    OpenGLES30,  // OpenGL ES 3.0, what phones have
};

// ES 3.0 when built with TIDESPRINT_GLES; the environment variable TIDESPRINT_GL overrides it.
GraphicsApi defaultGraphicsApi();
std::string_view graphicsApiName(GraphicsApi api);                   // "gl33" or "gles30"
std::optional<GraphicsApi> parseGraphicsApi(std::string_view name);  // "gl33"/"gl", "gles30"/"gles"
// The first lines of a shader: "#version 330 core", or "#version 300 es" and its precisions.
std::string_view shaderHeader(GraphicsApi api);
std::string_view currentShaderHeader();  // for the context that is current

struct WindowSettings {
    std::string title = "Tide Sprint";  // shown in the title bar
    int width = 540;                    // client area in screen points (a phone held upright)
    int height = 960;                   // client area in screen points
    bool fitToDisplay = false;          // shrink width x height to fit the display's usable area
    bool resizable = true;              // the player may drag the borders
    bool fullscreen = false;            // desktop-sized fullscreen
    bool vsync = true;                  // swap on the display's refresh
    int multisamples = 0;  // edge smoothing samples where offered (software GL: 2x the frame)
    GraphicsApi api = defaultGraphicsApi();  // context type asked for
};

// The largest size of width:height's shape that is no bigger than `wanted` and takes at most
// 90 % of the usable area (the desktop less its panels), so the title bar and borders fit too.
glm::ivec2 fitWindowSize(glm::ivec2 wanted, glm::ivec2 usable);

// RGBA8 pixels read back from a window, rows top to bottom.
struct PixelImage {
    int width = 0;                       // pixels per row
    int height = 0;                      // rows
    std::vector<uint8_t> rgba;           // width * height * 4 bytes
    glm::u8vec4 at(int x, int y) const;  // (0, 0) is the top left; zero outside
};

// The context a window made; objects made in it (textures) hold it weakly so they never free
// their GL names in a context that is gone or in another one.
struct GlContext {
    SDL_Window* window = nullptr;             // the window the context draws into
    void* context = nullptr;                  // SDL_GLContext
    GraphicsApi api = GraphicsApi::OpenGL33;  // the kind of context it is
    bool makeCurrent() const;                 // true when it is current afterwards
};

class Window {
public:
    // Opens the window and its context and makes the context current; the error says why not.
    static tl::expected<std::unique_ptr<Window>, std::string> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- events and frames ---
    // Hands every pending event to onEvent; false once the player asked to close the window.
    bool pollEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    void present();           // swaps: shows what was drawn since the last present
    void toggleFullscreen();  // desktop-sized fullscreen on or off
    bool fullscreen() const;
    bool makeCurrent() const;  // makes this window's context the current one

    // --- sizes and context ---
    glm::ivec2 drawableSize() const;  // pixels of the back buffer (HiDPI may exceed size())
    glm::ivec2 size() const;          // screen points of the client area
    GraphicsApi api() const { return context_->api; }
    std::string_view shaderHeader() const { return engine::shaderHeader(api()); }
    std::string glVersion() const;  // what the driver reports, for the log
    const std::shared_ptr<GlContext>& context() const { return context_; }
    SDL_Window* handle() const { return window_; }

    // --- reading the back buffer (before present) ---
    PixelImage readPixels() const;  // the whole back buffer, top row first, alpha forced to 255
    tl::expected<void, std::string> saveScreenshot(const std::string& pngPath) const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    std::shared_ptr<GlContext> context_;
};

}  // namespace engine
