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

bool& lookOnly() {
    static bool only = false;
    return only;
}

fs::path sdlPrefPath() {
    // An empty XDG_DATA_HOME means the default (~/.local/share), but SDL takes it for the root.
#ifndef _WIN32
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
#endif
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

bool holdsSomething(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

// The pref path, with the folder of earlier versions moved into it the first time it is asked for.
fs::path defaultFolder() {
    static fs::path checkedFor, inUse;
    const fs::path current = sdlPrefPath();
    if (lookOnly()) {
        // Read where the data is, without moving it.
        const fs::path old =
            current.parent_path() / DataFolder::kOldOrganisation / DataFolder::kApplication;
        return holdsSomething(old) && !holdsSomething(current) ? old : current;
    }
    if (current != checkedFor) {
        checkedFor = current;
        inUse = DataFolder::moveOldFolder(
            current.parent_path() / DataFolder::kOldOrganisation / DataFolder::kApplication,
            current);
    }
    return inUse;
}

fs::path chosenFolder() {
    if (!overrideStorage().empty()) return overrideStorage();
    if (const char* env = std::getenv(DataFolder::kEnvVar); env && *env) return fs::path(env);
    return defaultFolder();
}

}  // namespace

fs::path DataFolder::path() {
    fs::path folder = chosenFolder();
    std::error_code ec;
    if (!lookOnly() && !fs::is_directory(folder, ec)) {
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

fs::path DataFolder::moveOldFolder(const fs::path& old, const fs::path& current) {
    if (!holdsSomething(old)) return current;
    if (holdsSomething(current)) {
        log::info("data folder " + current.string() + " in use; the older " + old.string() +
                  " is left as it is");
        return current;
    }
    std::error_code ec;
    fs::remove(current, ec);  // the empty folder SDL made, so the old one can take its name
    fs::create_directories(current.parent_path(), ec);
    fs::rename(old, current, ec);
    if (ec) {
        // Another file system: copy, and let the old folder go only once the copy is whole.
        std::error_code copied;
        fs::copy(old, current, fs::copy_options::recursive, copied);
        if (copied) {
            fs::remove_all(current, ec);
            log::error("cannot move the data folder " + old.string() + " to " + current.string() +
                       ": " + copied.message() + "; using it where it is");
            return old;
        }
        fs::remove_all(old, ec);
    }
    fs::remove(old.parent_path(), ec);  // the organisation folder, if nothing else is in it
    log::info("moved the data folder " + old.string() + " to " + current.string());
    return current;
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

void DataFolder::setLookOnly(bool only) { lookOnly() = only; }

}  // namespace engine
