/*
 * Manages the files the entry points work on. The first request for a scratch folder makes the
 * process folder, and named folders are then created inside it. File system calls here mostly
 * report through an error code that is not looked at, so a failed step does not throw.
 */
#include "fuzz/scratch.hpp"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {
namespace fs = std::filesystem;
namespace {

struct ProcessFolder {
    ProcessFolder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tidesprint-fuzz-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path = made;
    }
    // The empty check skips the removal when mkdtemp made no folder.
    ~ProcessFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

}  // namespace

fs::path scratchFolder(std::string_view name) {
    // Function-local static: made on the first call, destroyed at normal exit, which deletes the
    // folders below it.
    static ProcessFolder process;
    const fs::path folder = process.path / name;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

void writeFile(const fs::path& file, std::string_view text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

fs::path sourceAssets() {
    // A variable that is set but empty counts as unset, so the path built into the program is
    // used.
    if (const char* env = std::getenv("TIDESPRINT_ASSETS"); env && *env) return env;
    return TIDESPRINT_SOURCE_ASSETS;
}

}  // namespace fuzz
