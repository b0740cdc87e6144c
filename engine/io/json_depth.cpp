/*
 * Scans the text once, counting open brackets and using two flags to skip strings and their
 * escaped quotes.
 */
#include "engine/io/json_depth.hpp"

#include <algorithm>

namespace engine {

int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With limit 2, "[[[" returns 3 at the third bracket and the rest is not read; a stray
            // closing bracket at depth 0 is ignored.
            if (deepest > limit) return limit + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
