#pragma once
// Pieces of the tester commands' command lines.
#include <optional>
#include <string>
#include <vector>

namespace app {

// Reads "--data-dir DIR" or "--data-dir=DIR" at args[i] (advancing i past DIR). Returns false
// when args[i] is something else; sets error when the folder is missing.
bool takeDataDir(const std::vector<std::string>& args, size_t& i,
                 std::optional<std::string>& dataDir, std::string& error);

}  // namespace app
