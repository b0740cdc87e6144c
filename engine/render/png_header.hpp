#pragma once
// The size of a PNG file read from its header, without decoding its pixels: a picture nobody
// draws (a headless run) costs only a look at its chunks.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct PngSize {
    int width = 0;   // pixels across
    int height = 0;  // pixels down
};

// The size of a whole PNG: the signature, a valid IHDR first, image data, and every chunk in
// full up to IEND. Anything else (another format, a cut-off file) is none: decode it to learn why.
std::optional<PngSize> pngSize(const std::vector<uint8_t>& file);

}  // namespace engine
