#pragma once
// A screenshot read back for checks by the colours of regions (no golden image).
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

struct Picture {
    SDL_Surface* surface = nullptr;
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Color at(int x, int y) const {
        Uint32 pixel = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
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
