#pragma once
// Open TrueType faces by name, style and pixel size, shared by every text.
#include <string>

struct _TTF_Font;

namespace engine {

class FontCache {
public:
    // Opened once and kept; null (logged once) when neither the face nor DejaVu Sans is found.
    static _TTF_Font* get(const std::string& face, bool bold, int pixelSize);
    static void clear();  // closes every open face
};

}  // namespace engine
