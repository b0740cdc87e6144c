#pragma once
// Other constant texts: animator parameters and the default player name.
#include <string_view>

struct Strings {
    static constexpr std::string_view Crawling = "Crawling";    // animator bool of the crawl action
    static constexpr std::string_view Swiming = "Swiming";      // animator bool of the swim action
    static constexpr std::string_view playerName = "MyPlayer";  // default player name
};
