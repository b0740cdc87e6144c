#pragma once
// A screenshot read back for checks by the colours of regions (no golden image).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_folder.hpp"

struct Picture {
    SDL_Surface* surface = nullptr;
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Color at(int x, int y) const {
        Uint32 pixel = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&pixel, row + x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        SDL_Color c{};
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // How many pixels of a box satisfy a test.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

// The game run on the offscreen video driver with a data folder and these options, its frame
// saved as "shot.png" in that folder. The window is the 540x960 design size unless the options
// give one (a fitted window would follow the offscreen display's size).
struct GameShot {
    std::filesystem::path file;  // the picture, when it was made
    bool noContext = false;      // the game could not make an OpenGL context here
};

inline GameShot shootGame(const TempFolder& data, const std::string& options) {
    GameShot shot{data / "shot.png"};
    const std::string command =
        "SDL_VIDEODRIVER=offscreen " + std::string(TIDESPRINT_EXECUTABLE) + " --data-dir " +
        data.path().string() + " " + options +
        (options.find("--window-size") == std::string::npos ? " --window-size 540x960" : "") +
        " --screenshot " + shot.file.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    shot.noContext =
        WIFEXITED(status) && WEXITSTATUS(status) != 0 && !std::filesystem::exists(shot.file);
    return shot;
}
