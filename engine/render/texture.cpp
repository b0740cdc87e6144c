#include "engine/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>

#include "engine/io/asset_cache.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/png_header.hpp"

namespace engine {

std::vector<uint8_t> packedPixels(SDL_Surface* surface) {
    const size_t row = size_t(surface->w) * 4;
    std::vector<uint8_t> pixels(row * size_t(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(
            pixels.data() + row * size_t(y),
            static_cast<const uint8_t*>(surface->pixels) + size_t(surface->pitch) * size_t(y), row);
    SDL_UnlockSurface(surface);
    return pixels;
}
namespace {

bool gDecodedOnLoad = false;

// A scene's pictures go with the last object that shows them.
AssetCache<Texture>& cache() {
    static AssetCache<Texture> c;
    return c;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The picture read from `source` (closed here) as packed RGBA8 rows.
tl::expected<Decoded, std::string> decode(const std::string& path, SDL_RWops* source) {
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (!loaded) return tl::unexpected("texture '" + path + "' cannot be read: " + IMG_GetError());
    // RGBA32 is R, G, B, A in memory on any byte order: what GL_RGBA with GL_UNSIGNED_BYTE
    // takes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return tl::unexpected("texture '" + path + "' cannot be converted: " + SDL_GetError());
    Decoded made{rgba->w, rgba->h, packedPixels(rgba)};
    SDL_FreeSurface(rgba);
    return made;
}

// The image file `key` (the resolved `path`).
tl::expected<Decoded, std::string> decode(const std::string& path, const std::string& key) {
    auto stream = Assets::open(path);
    if (!stream && stream.error().kind == AssetError::Kind::Missing)
        return tl::unexpected("texture '" + path + "' not found (" + key + ")");
    if (!stream) return tl::unexpected("texture '" + path + "': " + stream.error().message);
    return decode(path, stream->release());
}

}  // namespace

Texture::Texture(std::string name, std::string path, int width, int height,
                 std::vector<uint8_t> rgba, Remake remake)
    : name_(std::move(name)),
      path_(std::move(path)),
      width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      remake_(std::move(remake)) {}

void Texture::setDecodedOnLoad(bool on) { gDecodedOnLoad = on; }

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    auto file = Assets::resolve(path);
    if (!file) {
        cache().warnOnce(path, "texture '" + path + "': " + file.error());
        return nullptr;
    }
    const std::string key = file->string();
    auto texture = cache().get(key, [&]() -> AssetCache<Texture>::Result {
        // Read from the file when the pixels are wanted: at the upload, and again if they are
        // wanted after the upload let them go.
        Remake again = [path, key]() -> std::vector<uint8_t> {
            auto decoded = decode(path, key);
            if (decoded) return std::move(decoded->pixels);
            cache().warnOnce(key + " (again)", decoded.error());
            return {};
        };
        // A whole PNG tells its size from its header: without a renderer nothing is decoded
        // unless asked, so a headless run decodes none.
        // Any other file is decoded from the bytes already read.
        std::optional<std::vector<uint8_t>> bytes;
        if (!gDecodedOnLoad) {
            if (auto read = Assets::readBytes(path)) bytes = std::move(*read);
            if (bytes)
                if (auto size = pngSize(*bytes))
                    return std::shared_ptr<Texture>(new Texture(file->stem().string(), path,
                                                                size->width, size->height, {},
                                                                std::move(again)));
        }
        auto decoded = bytes ? decode(path, SDL_RWFromConstMem(bytes->data(), int(bytes->size())))
                             : decode(path, key);
        if (!decoded) return tl::unexpected(decoded.error());
        return std::shared_ptr<Texture>(new Texture(file->stem().string(), path, decoded->width,
                                                    decoded->height, std::move(decoded->pixels),
                                                    std::move(again)));
    });
    if (!texture) {
        cache().warnOnce(key, texture.error());
        return nullptr;
    }
    return *texture;
}

std::shared_ptr<Texture> Texture::fromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba, Remake remake) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return nullptr;
    return std::shared_ptr<Texture>(
        new Texture(std::move(name), "", width, height, std::move(rgba), std::move(remake)));
}

void Texture::clearCache() { cache().clear(); }

const std::vector<uint8_t>& Texture::pixels() const {
    if (!pixels_.empty() || !remake_) return pixels_;
    std::vector<uint8_t> again = remake_();
    if (again.size() == size_t(width_) * size_t(height_) * 4) pixels_ = std::move(again);
    return pixels_;
}

void Texture::releasePixels() {
    if (!remake_) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

glm::u8vec4 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels().empty()) return {0, 0, 0, 0};
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
