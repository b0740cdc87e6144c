#include "engine/ui/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/font_cache.hpp"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;  // keeps a huge label from asking for a giant glyph cache

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

int wrappedAlign(Text::Alignment alignment) {
    switch (alignment) {
        case Text::Alignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case Text::Alignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case Text::Alignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

Text::Text() { raycastTarget = false; }

const std::shared_ptr<Texture>& Text::render(float pixelsPerUnit, float widthUnits) {
    Key key;
    key.text = text;
    key.font = font;
    key.bold = bold;
    key.pixelSize =
        std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, kMaxPixelSize);
    key.rgb = {toByte(color.r), toByte(color.g), toByte(color.b)};
    // Without wrapping, only the text's own line breaks split it (a wrap length of 0).
    key.wrapPixels =
        wrap ? std::max(1, static_cast<int>(std::lround(widthUnits * pixelsPerUnit))) : 0;
    key.alignment = alignment;
    if (key == rendered_) return texture_;  // also keeps a failed render from retrying each frame

    rendered_ = key;
    texture_.reset();
    if (key.text.empty()) return texture_;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = draw(key, width, height);
    if (pixels.empty()) return texture_;
    // Drawn again from the same key if the pixels are wanted after the upload let them go.
    texture_ = Texture::fromPixels("text", width, height, std::move(pixels), [key] {
        int w = 0, h = 0;
        return draw(key, w, h);
    });
    return texture_;
}

std::vector<uint8_t> Text::draw(const Key& key, int& width, int& height) {
    TTF_Font* face = FontCache::get(key.font, key.bold, key.pixelSize);
    if (!face) return {};
    TTF_SetFontWrappedAlign(face, wrappedAlign(key.alignment));
    const SDL_Color fg{key.rgb.r, key.rgb.g, key.rgb.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, key.text.c_str(), fg,
                                                          static_cast<Uint32>(key.wrapPixels));
    if (!surface) return {};
    // ABGR8888 is R, G, B, A in memory on a little-endian machine: what GL_RGBA uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    width = rgba->w;
    height = rgba->h;
    std::vector<uint8_t> pixels = packedPixels(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace engine
