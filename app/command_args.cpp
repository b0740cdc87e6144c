/*
 * Matches one argument against the data folder option; true means it was recognised, even with
 * error set, so error needs its own check.
 */
#include "app/command_args.hpp"

#include <string_view>

namespace app {

bool takeDataDir(const std::vector<std::string>& args, size_t& i,
                 std::optional<std::string>& dataDir, std::string& error) {
    const std::string& arg = args[i];
    constexpr std::string_view kWithValue = "--data-dir=";
    if (arg.starts_with(kWithValue)) {
        dataDir = arg.substr(kWithValue.size());
        return true;
    }
    if (arg != "--data-dir") return false;
    if (i + 1 >= args.size()) {
        error = "--data-dir needs a folder";
        return true;
    }
    // Leaves i on the folder itself, so a loop's own step moves past it.
    dataDir = args[++i];
    return true;
}

}  // namespace app
