/*
 * Opens an SDL window with an OpenGL or OpenGL ES context, pumps its events, swaps its buffers and
 * reads the back buffer into images or PNG files. Window::open runs in a fixed order: start SDL
 * video, set the context attributes, create window and context, check what the driver gave, then
 * hand both to a Window whose destructor undoes it in reverse. The GraphicsApi value chosen at the
 * start decides the attributes, the check and the shader header. The GL calls need a current
 * context, so the reading methods make theirs current first.
 */
#include "engine/render/window.hpp"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// One accepted spelling of an API. Several names may map to the same value, so parsing accepts
// short forms that graphicsApiName does not give back.
struct ApiName {
    std::string_view name;
    GraphicsApi api;
};
constexpr ApiName kApiNames[] = {{"gl33", GraphicsApi::OpenGL33},
                                 {"gl", GraphicsApi::OpenGL33},
                                 {"gles30", GraphicsApi::OpenGLES30},
                                 {"gles", GraphicsApi::OpenGLES30}};

std::string sdlError(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

// A variable that exists but is empty counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

constexpr const char* kNoDisplay =
    "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset or unusable); "
    "run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display";

// SDL falls back to drawing off screen when no display answers: a game that nobody sees. Only
// a driver asked for by name may do that.
bool drawsOffScreenUnasked() {
    // The driver name is null until SDL's video has started, so this is of use only after
    // SDL_InitSubSystem; before that it answers false.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the hint, or SDL_VIDEODRIVER
    if (!driver || (asked && *asked)) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

void askForContext(GraphicsApi api, int multisamples) {
    // SDL keeps these attributes globally and reads them when a window and context are created, so
    // they must be set before both. The reset stops values from an earlier attempt carrying over
    // to this one.
    SDL_GL_ResetAttributes();
    const bool es = api == GraphicsApi::OpenGLES30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

// Drivers hand out newer versions than asked for (Mesa: 4.5 core, ES 3.2); what matters is
// that the kind is right and the version covers what the shaders use.
tl::expected<void, std::string> checkContext(GraphicsApi api) {
    const bool wantDesktop = api == GraphicsApi::OpenGL33;
    // epoxy gives ten times the major version plus the minor: 4.5 is 45, ES 3.2 is 32.
    const int version = epoxy_gl_version();
    const char* reported = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string text = reported ? reported : "unknown";
    // The kind is compared before the number, since the two scales differ: ES 3.2 gives 32, which
    // passes the ES limit of 30 but says nothing about desktop 3.3.
    if (epoxy_is_desktop_gl() != wantDesktop)
        return tl::unexpected("asked for " + std::string(graphicsApiName(api)) + ", got " + text);
    if (version < (wantDesktop ? 33 : 30))
        return tl::unexpected("the driver's OpenGL " + text + " is older than " +
                              std::string(wantDesktop ? "3.3" : "ES 3.0"));
    return {};
}

}  // namespace

GraphicsApi defaultGraphicsApi() {
#ifdef TIDESPRINT_GLES
    const GraphicsApi built = GraphicsApi::OpenGLES30;
#else
    const GraphicsApi built = GraphicsApi::OpenGL33;
#endif
    // TIDESPRINT_GL picks the other API without another build (the tests run on both).
    const char* wanted = std::getenv("TIDESPRINT_GL");
    if (!wanted || !*wanted) return built;
    if (auto api = parseGraphicsApi(wanted)) return *api;
    // Static, so a bad value is reported on the first call only, however often the default is
    // asked for.
    static bool warned = false;
    if (!std::exchange(warned, true))
        log::warning(std::string("TIDESPRINT_GL=") + wanted +
                     " is none of gl33, gl, gles30, gles: using " +
                     std::string(graphicsApiName(built)));
    return built;
}

std::string_view graphicsApiName(GraphicsApi api) {
    return api == GraphicsApi::OpenGLES30 ? "gles30" : "gl33";
}

std::optional<GraphicsApi> parseGraphicsApi(std::string_view name) {
    // The match is exact and case-sensitive; "GL33" finds nothing and gives nullopt.
    for (const ApiName& a : kApiNames)
        if (a.name == name) return a.api;
    return std::nullopt;
}

glm::u8vec4 PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

glm::ivec2 fitWindowSize(glm::ivec2 wanted, glm::ivec2 usable) {
    // With a size that is zero or negative there is nothing to scale by, and this also keeps the
    // divisions below from dividing by zero.
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0) return wanted;
    // One factor for both sides keeps the shape, and the 1.0 keeps it from enlarging. For 540 x
    // 960 wanted on 1920 x 800 usable, the width allows 3.2 and the height 0.75, so the result is
    // 405 x 720.
    const double room = std::min({1.0, 0.9 * usable.x / wanted.x, 0.9 * usable.y / wanted.y});
    return {std::max(1, int(wanted.x * room)), std::max(1, int(wanted.y * room))};
}

bool GlContext::makeCurrent() const {
    // The early return spares a context switch, so callers can ask before each use of GL.
    if (SDL_GL_GetCurrentContext() == context) return true;
    return SDL_GL_MakeCurrent(window, context) == 0;
}

// ---------------------------------------------------------------- opening and closing

tl::expected<std::unique_ptr<Window>, std::string> Window::open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
            return tl::unexpected(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
        return tl::unexpected(sdlError("cannot start SDL's video"));
    }
    // Every failure after the video start leaves through here, to balance SDL's count of subsystem
    // starts. The message is built before the call, so SDL_GetError is read before the shutdown.
    auto fail = [](std::string why) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return tl::unexpected(std::move(why));
    };
    if (drawsOffScreenUnasked()) return fail(kNoDisplay);

    glm::ivec2 size{settings.width, settings.height};
    if (settings.fitToDisplay) {
        SDL_Rect usable{};
        // If the display cannot be queried, the size from the settings stands.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            size = fitWindowSize(size, {usable.w, usable.h});
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    // Multisampling where the driver offers it; without it, the same window plainly.
    for (int samples : {settings.multisamples, 0}) {
        askForContext(settings.api, samples);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (window) gl = SDL_GL_CreateContext(window);
        // Stops on success or after the plain attempt. A window left without a context is kept
        // here, so the checks below can tell the two failures apart.
        if (gl || samples == 0) break;
        // The pixel format is settled when the window is created, so trying other sample counts
        // takes a new window.
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window) return fail(sdlError("cannot open a window"));
    if (!gl) {
        SDL_DestroyWindow(window);
        return fail(
            sdlError("cannot create an " +
                     std::string(settings.api == GraphicsApi::OpenGLES30 ? "OpenGL ES 3.0"
                                                                         : "OpenGL 3.3 core") +
                     " context"));
    }
    if (auto ok = checkContext(settings.api); !ok) {
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(window);
        return fail(ok.error());
    }
    // The swap interval belongs to the current context, so it is set only after one has been
    // created.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);

    // The constructor is private, which rules out std::make_unique. From here on the Window's
    // destructor does the cleanup, not `fail`.
    std::unique_ptr<Window> w(new Window());
    w->window_ = window;
    w->context_ = std::make_shared<GlContext>(GlContext{window, gl, settings.api});
    return w;
}

Window::~Window() {
    // The raw handle is copied out first because the reset may destroy the GlContext that holds
    // it.
    void* gl = context_ ? context_->context : nullptr;
    context_.reset();  // textures made here now know their names went with the context
    if (gl) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// ---------------------------------------------------------------- events and frames

bool Window::pollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    bool open = true;
    SDL_Event e;
    // The queue is drained even after a close request, and onEvent sees that event too. The answer
    // covers this call alone: the next one starts from true again, so the caller must act on false
    // at once.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // The window ID is compared so that closing some other SDL window does not end this one.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
            e.window.windowID == SDL_GetWindowID(window_))
            open = false;
        if (onEvent) onEvent(e);
    }
    return open;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

bool Window::fullscreen() const {
    // SDL's desktop fullscreen flag contains this bit, so the test holds for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::makeCurrent() const { return context_->makeCurrent(); }

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

std::string_view shaderHeader(GraphicsApi api) {
    // GLSL wants #version ahead of everything else, so this text has to come before the shader's
    // own source. ES fragment shaders have no default float precision, hence the extra lines.
    if (api == GraphicsApi::OpenGLES30)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

std::string_view currentShaderHeader() {
    // epoxy asks the current context, so one must be current when this is called.
    return shaderHeader(epoxy_is_desktop_gl() ? GraphicsApi::OpenGL33 : GraphicsApi::OpenGLES30);
}

std::string Window::glVersion() const {
    makeCurrent();
    auto text = [](GLenum name) {
        const char* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

// ---------------------------------------------------------------- reading back

PixelImage Window::readPixels() const {
    makeCurrent();
    PixelImage image;
    const glm::ivec2 size = drawableSize();
    image.width = size.x;
    image.height = size.y;
    const size_t row = size_t(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(size.y));
    // Reads come from the window itself, not from an offscreen framebuffer that may still be
    // bound. The read binding and pack alignment stay as set here afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; images and the UI count from the top.
    image.rgba.resize(bottomUp.size());
    // With three rows, y = 0 copies row 2, y = 1 copies row 1 and y = 2 copies row 0.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(image.rgba.data() + row * size_t(y),
                    bottomUp.data() + row * size_t(size.y - 1 - y), row);
    // Alpha is every fourth byte, starting at 3. Blending can leave other values there, which
    // would make a saved picture partly transparent.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

tl::expected<void, std::string> Window::saveScreenshot(const std::string& pngPath) const {
    PixelImage image = readPixels();
    if (image.width <= 0 || image.height <= 0)
        return tl::unexpected("screenshot '" + pngPath + "': the window has no pixels");
    // The surface borrows the pixels instead of copying them, so `image` must outlive it; freeing
    // the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return tl::unexpected(sdlError("screenshot '" + pngPath + "'"));
    const int saved = IMG_SavePNG(surface, pngPath.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0)
        return tl::unexpected("screenshot '" + pngPath + "' cannot be written: " + IMG_GetError());
    return {};
}

}  // namespace engine
