#pragma once
// Reading the cross-promotion files, shared by the house ads and the game's promotion panel.
#include <string>
#include <string_view>

namespace sdk {

// Store package ids: dot-separated words of letters, digits and underscores. The id becomes a
// file name and a link, so nothing else gets through.
bool isPackageId(std::string_view id);

std::string trimmed(std::string_view text);  // without leading and trailing blanks

}  // namespace sdk
