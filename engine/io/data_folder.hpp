#pragma once
// The per-user folder where the game keeps what must survive a restart (save file, preferences).
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static std::filesystem::path path();                       // folder in use, created if missing
    static std::filesystem::path join(std::string_view name);  // a file inside the folder
    static void setOverride(std::filesystem::path folder);  // --data-dir; an empty path clears it
    static bool hasOverride();                              // an explicit folder is set
    // For the commands that only look (save show, save verify, analytics): path() makes no
    // folder and moves no folder of earlier versions; a missing one is simply empty.
    static void setLookOnly(bool lookOnly);

    // Moves the folder of earlier versions, `old`, to `current` when only `old` holds data, and
    // returns the folder to use: `current`, or `old` when the move failed (the data stays where
    // it is, with one error line). A `current` that already holds data wins; `old` is left alone.
    static std::filesystem::path moveOldFolder(const std::filesystem::path& old,
                                               const std::filesystem::path& current);

    // Chosen in this order: the explicit override, the environment variable, SDL's pref path
    // (~/.local/share/tidesprint/ on Linux: no organisation folder).
    static constexpr const char* kEnvVar = "TIDESPRINT_DATA_DIR";
    static constexpr const char* kOrganisation = "";
    static constexpr const char* kApplication = "tidesprint";
    // Where earlier versions kept the data, beside the folder above.
    static constexpr const char* kOldOrganisation = "Tide Sprint";
};

}  // namespace engine
