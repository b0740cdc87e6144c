/*
 * Walks the text byte by byte and swaps control characters for visible escapes, letting bytes from
 * 0x80 up through so UTF-8 stays intact.
 */
#include "engine/core/log_escape.hpp"

#include <cstdio>

namespace engine {

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because where char is signed a byte such as 0xc3 would be negative and pass
        // the < 0x20 test.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                // Doubled so that a typed backslash and n stay distinct from an escaped line
                // break.
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace engine
