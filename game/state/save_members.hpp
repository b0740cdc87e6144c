#pragma once
// A save file's text read into its members in one pass, whatever their number: plain JSON
// objects (a sorted map, not the ordered one, whose every insert searches the members before
// it), with the duplicates and the members this version does not know noted on the way.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

struct SaveMembers {
    nlohmann::json document;              // discarded when the text is not JSON
    std::vector<std::string> duplicates;  // "Coins", "Players[2].isLocked": later ones dropped
    std::vector<std::string> unknown;     // top-level members of a newer version, in file order
    size_t unknownDropped = 0;            // ones past kUnknownKept, dropped unread

    // A newer version's members are written back as they were, up to this many; a file with
    // more is no save this game wrote.
    static constexpr size_t kUnknownKept = 64;
};

// `known` tells a member this version reads from one it does not.
SaveMembers readSaveMembers(std::string_view text, bool (*known)(std::string_view key));
