#pragma once
// Stepping through UTF-8 text by characters (code points), never splitting one. A stray byte
// that continues nothing counts as a character of its own, so bad text still goes forward.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// A byte that continues a character begun before it.
constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Where the character that starts at `from` ends: the start of the next one, or the size.
constexpr size_t nextCharacter(std::string_view text, size_t from) {
    if (from >= text.size()) return text.size();
    size_t i = from + 1;
    while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

}  // namespace engine::utf8
