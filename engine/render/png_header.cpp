/*
 * Walks a PNG's chunks from the signature to IEND, stepping by each chunk's stated length, and
 * keeps the width and height that validHeader() reads out of the first one. The size goes back to
 * the caller once IEND is reached with an IDAT seen on the way; a mismatch or a short read ends
 * the walk with no value.
 */
#include "engine/render/png_header.hpp"

#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Depth and colour are judged as a pair: depth 4 passes with colour 3 but fails with colour 2.
bool depthFits(uint8_t colour, uint8_t depth) {
    switch (colour) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// IHDR's 13 bytes as libpng would take them; its widest picture by default is a million pixels.
bool validHeader(const uint8_t* ihdr, PngSize& size) {
    constexpr uint32_t kLargest = 1000000;
    const uint32_t width = bigEndian(ihdr);
    const uint32_t height = bigEndian(ihdr + 4);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return false;
    if (!depthFits(ihdr[9], ihdr[8]) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1)
        return false;
    size = {int(width), int(height)};
    return true;
}

}  // namespace

std::optional<PngSize> pngSize(const std::vector<uint8_t>& file) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, 8) != 0)
        return std::nullopt;
    PngSize size;
    bool first = true;
    bool data = false;
    for (size_t at = sizeof kSignature;;) {
        // The subtraction cannot wrap, because the length check below keeps the next position
        // within the file.
        if (file.size() - at < 12) return std::nullopt;  // length, type and CRC at least
        const uint32_t length = bigEndian(&file[at]);
        const uint8_t* type = &file[at + 4];
        if (length > file.size() - at - 12) return std::nullopt;  // cut off
        const uint8_t* body = type + 4;
        if (first &&
            (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || !validHeader(body, size)))
            return std::nullopt;
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0) data = true;
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!data) return std::nullopt;
            return size;
        }
        // Length, type and CRC take 12 bytes, so a 13-byte IHDR at 8 puts the next chunk at 33.
        at += 12 + size_t(length);
    }
}

}  // namespace engine
