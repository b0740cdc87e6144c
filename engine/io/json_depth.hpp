#pragma once
// How deeply a JSON text nests its lists and objects, counted on the text itself before it is
// parsed. The parser is iterative, but copying, comparing or printing a value recurses once per
// level, so a loader turns a hostile file away here, before any of that can overflow the stack.
#include <string_view>

namespace engine {

// Deeper than any file the game ships (the scenes reach about 20) and shallow enough for every
// recursive step of the JSON library.
constexpr int kMaxJsonDepth = 256;

// The deepest nesting in the text, or `limit` + 1 as soon as it goes past `limit`; linear, and
// brackets inside strings do not count. The text need not be valid JSON.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
