#include "engine/io/data_folder.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& overrideStorage() {
    static fs::path folder;
    return folder;
}

fs::path sdlPrefPath() {
    char* raw = SDL_GetPrefPath(DataFolder::kOrganisation, DataFolder::kApplication);
    if (!raw) {
        // No home folder to speak of (a bare container): keep the data beside the process.
        static bool warned = false;
        if (!warned) {
            log::warning(std::string("no per-user data folder (") + SDL_GetError() +
                         "); using the current folder");
            warned = true;
        }
        std::error_code ec;
        return fs::current_path(ec) / DataFolder::kApplication;  // relative if even that is gone
    }
    std::string text(raw);
    SDL_free(raw);
    fs::path folder(text);
    // SDL ends the path with a separator; without it, join() and comparisons stay simple.
    return folder.has_filename() ? folder : folder.parent_path();
}

fs::path chosenFolder() {
    if (!overrideStorage().empty()) return overrideStorage();
    if (const char* env = std::getenv(DataFolder::kEnvVar); env && *env) return fs::path(env);
    return sdlPrefPath();
}

}  // namespace

fs::path DataFolder::path() {
    fs::path folder = chosenFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        // Warn once per folder: every save would repeat it otherwise.
        static fs::path lastFailed;
        if (ec && folder != lastFailed) {
            log::error("cannot create data folder " + folder.string() + ": " + ec.message());
            lastFailed = folder;
        }
    }
    return folder;
}

fs::path DataFolder::join(std::string_view name) { return path() / fs::path(name); }

void DataFolder::setOverride(fs::path folder) {
    std::error_code ec;
    // Pin a relative folder now, so a later change of working folder cannot move the data.
    if (!folder.empty() && folder.is_relative()) {
        fs::path absolute = fs::absolute(folder, ec);
        if (!ec) folder = absolute;
    }
    overrideStorage() = std::move(folder);
}

bool DataFolder::hasOverride() { return !overrideStorage().empty(); }

}  // namespace engine
