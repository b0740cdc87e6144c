/*
 * Loads fonts on demand and keeps them in one process-wide store keyed by face, boldness and pixel
 * size. A lookup tries the cache, then the face's own file, then the fallback face, and stores
 * failures as null so they are not retried until clear(). Callers share the returned pointers,
 * which clear() makes invalid.
 */
#include "engine/ui/font_cache.hpp"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"

namespace engine {
namespace {

constexpr const char* kFallbackFace = "DejaVuSans";

struct Store {
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts;
    // Holds face names, file paths and "init", so each problem is logged once until clear().
    std::set<std::string> warned;
    void close() {
        // A face stands in for missing ones under their keys too: close each face once.
        std::set<TTF_Font*> open;
        for (auto& [key, font] : fonts)
            if (font) open.insert(font);
        // Closing a font needs SDL_ttf running; at program exit it may already have shut down.
        if (TTF_WasInit())
            for (TTF_Font* font : open) TTF_CloseFont(font);
        fonts.clear();
    }
    ~Store() { close(); }
};

Store& store() {
    static Store s;
    return s;
}

// Faces ship with the game in assets/fonts/, so text looks the same on every machine.
std::string findFile(const std::string& name) {
    const std::string file = "fonts/" + name + ".ttf";
    return Assets::exists(file) ? file : std::string();
}

}  // namespace

TTF_Font* FontCache::get(const std::string& face, bool bold, int pixelSize) {
    Store& s = store();
    const auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // Nothing is cached here, so a later call tries to start the library again.
        if (s.warned.insert("init").second) log::error(std::string("SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }

    const std::string name = face.empty() ? kFallbackFace : face;
    bool synthesiseBold = false;
    std::string file = bold ? findFile(name + "-Bold") : findFile(name);
    // Without a "-Bold" file the regular one is opened and thickened by SDL_ttf.
    if (file.empty() && bold) {
        file = findFile(name);
        synthesiseBold = true;
    }
    if (file.empty()) {
        if (s.warned.insert(name).second)
            log::warning("Font '" + name + "' not found; using " + kFallbackFace);
        // Stops the recursion below from calling itself forever when the fallback is the missing
        // face.
        if (name == kFallbackFace) return s.fonts[key] = nullptr;
        // The same pointer now sits under two keys, which is why close() gathers the fonts in a
        // set.
        return s.fonts[key] = get(kFallbackFace, bold, pixelSize);
    }
    auto stream = Assets::open(file);
    if (!stream) {
        if (s.warned.insert(file).second)
            log::warning("Font '" + file + "' cannot be opened: " + stream.error().message);
        return s.fonts[key] = nullptr;
    }
    // The face keeps reading its stream and closes it with itself.
    TTF_Font* font = TTF_OpenFontRW(stream->release(), 1, pixelSize);
    if (!font) {
        if (s.warned.insert(file).second)
            log::warning("Font '" + file + "' cannot be opened: " + TTF_GetError());
        return s.fonts[key] = nullptr;
    }
    if (synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return s.fonts[key] = font;
}

void FontCache::clear() {
    store().close();
    store().warned.clear();
}

}  // namespace engine
