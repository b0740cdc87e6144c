/*
 * Checks and trims text by fixed ASCII rules, whatever the locale.
 */
#include "sdk/ads/package_id.hpp"

namespace sdk {

bool isPackageId(std::string_view id) {
    // Rules out empty words, so "a..b" and ".a" fail although each character would pass below.
    if (id.empty() || id.front() == '.' || id.back() == '.' || id.find("..") != id.npos)
        return false;
    for (const char c : id) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && c != '.') return false;
    }
    return true;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, which keeps npos out of the arithmetic below.
    if (first == text.npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace sdk
