#include "game/menus/upper_case.hpp"

#include <cstdint>

namespace game {
namespace {

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: capital and small letters alternate, with two shifts of the pattern.
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Every letter above and its capital lie below U+0800, so one or two bytes always do.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// The code point of a two-byte sequence at i, the only kind the letters above use; 0 when the
// bytes there are not one.
char32_t twoByteAt(std::string_view text, size_t i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0xC2 || lead > 0xDF || i + 1 >= text.size()) return 0;
    const auto next = static_cast<uint8_t>(text[i + 1]);
    if ((next & 0xC0) != 0x80) return 0;
    return (char32_t(lead & 0x1F) << 6) | (next & 0x3F);
}

}  // namespace

std::string toUpperCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<uint8_t>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(upper(byte));
            ++i;
        } else if (char32_t c = twoByteAt(utf8, i)) {
            append(out, upper(c));
            i += 2;
        } else {
            // Longer sequences hold no letter we change; they and stray bytes pass as they are.
            out += utf8[i];
            ++i;
        }
    }
    return out;
}

}  // namespace game
