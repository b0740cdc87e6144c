#pragma once
// Upper-casing of player-typed UTF-8 text, for the profile name.
#include <string>
#include <string_view>

namespace game {

// Upper case letter by letter: ASCII, Latin-1, Latin Extended-A, Greek and basic Cyrillic
// (ÿ becomes Ÿ, ß stays as it is). Other characters, and bytes that are not valid UTF-8, are
// kept unchanged.
std::string toUpperCase(std::string_view utf8);

}  // namespace game
