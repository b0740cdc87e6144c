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

    // Chosen in this order: the explicit override, the environment variable, SDL's pref path.
    static constexpr const char* kEnvVar = "TIDESPRINT_DATA_DIR";
    static constexpr const char* kOrganisation = "Tide Sprint";
    static constexpr const char* kApplication = "tidesprint";
};

}  // namespace engine
