/*
 * Holds typed values in a map that is filled from the JSON file on first use and written back as a
 * whole by save(). Accessors go through ensureLoaded(), so the first of them decides the file path
 * and reads it. Setters change only memory and raise the dirty flag, which flush() checks and a
 * successful save() clears. Damaged files and unusable entries cost a warning, not the start of
 * the program.
 */
#include "engine/io/preferences.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/folder_lock.hpp"
#include "engine/io/persisted.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A float goes to the file as its shortest text ("0.1", not 0.10000000149011612) and comes back
// as the same float.
// The fewest significant digits that read back as the same float (what std::to_chars gives,
// which older standard libraries lack for floating point).
double shortestDouble(float value) {
    // For 0.1f the first try prints "0.1", which reads back as the same float, so the double 0.1
    // is returned instead of the widened 0.10000000149011612.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return value;  // nine digits always read back; NaN never compares equal
}

}  // namespace

Preferences& Preferences::instance() {
    static Preferences store;
    return store;
}

int Preferences::getInt(std::string_view key, int fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: a key stored as the float 2.0 yields the fallback here.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

void Preferences::setInt(std::string_view key, int value) {
    ensureLoaded();
    // Replaces the type along with the value, so a key that held a text becomes an int.
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

float Preferences::getFloat(std::string_view key, float fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

void Preferences::setFloat(std::string_view key, float value) {
    ensureLoaded();
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    ensureLoaded();
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool Preferences::hasKey(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    ensureLoaded();
    // Deleting an unknown key leaves the dirty flag alone, so flush() has nothing to write for it.
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Preferences::deleteAll() {
    ensureLoaded();
    values_.clear();
    dirty_ = true;
}

tl::expected<void, std::string> Preferences::save() {
    // Needed before writing: the file path is set only by load(), and an unread store would
    // replace the stored values with an empty object.
    ensureLoaded();
    // Another game holds the folder: its preferences are the ones that count.
    if (FolderLock::writesRefused()) return tl::unexpected(FolderLock::refusal());
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        // The JSON type carries the variant's type: int 1 is written as 1 and float 1.0f as 1.0,
        // so each comes back through its own getter.
        if (const int* i = std::get_if<int>(&value))
            file[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            file[key] = shortestDouble(*f);
        else
            file[key] = std::get<std::string>(value);
    }
    // By default dump() throws on text that is not valid UTF-8; with replace the bad bytes become
    // replacement characters and the save goes on.
    const std::string text =
        file.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    auto written = writeFileAtomically(file_, text);
    if (!written) {
        log::error("preferences not saved: " + written.error());
    } else {
        // Cleared only after the file was written, so flush() tries again after a failure.
        dirty_ = false;
        persisted(file_);
    }
    return written;
}

tl::expected<void, std::string> Preferences::flush() {
    // A store that was never loaded has no changes, and returning here avoids reading the file
    // just to find that out.
    if (!loaded_ || !dirty_) return {};
    return save();  // a failure keeps the values, still unsaved, for the next try
}

void Preferences::setFolder(fs::path folder) {
    folder_ = std::move(folder);
    // The next access loads from the new folder; changes not yet saved are dropped with the old
    // values.
    loaded_ = false;
    dirty_ = false;  // read from there on next use, not now
}

void Preferences::reload() {
    loaded_ = false;
    dirty_ = false;
    ensureLoaded();
}

fs::path Preferences::filePath() {
    ensureLoaded();
    return file_;
}

void Preferences::ensureLoaded() {
    if (loaded_) return;
    // Set before load(), so a missing or damaged file is handled once and not again on every
    // access.
    loaded_ = true;
    load();
}

void Preferences::load() {
    // A reload starts from nothing, so keys gone from the file do not linger; emplace below would
    // also keep an old value over a new one.
    values_.clear();
    if (folder_.empty()) {
        file_ = DataFolder::join(kFileName);
    } else {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        file_ = folder_ / kFileName;
    }

    removeStaleTemporaries(file_);
    std::error_code ec;
    const bool exists = fs::exists(file_, ec);
    if (ec)
        log::warning("cannot look at preferences file " + file_.string() + ": " + ec.message() +
                     "; starting empty");
    if (!exists) return;  // first start: nothing stored yet

    auto text = readWholeFile(file_);
    nlohmann::json document;
    std::string reason;
    if (!text) {
        reason = text.error();
    } else {
        // With exceptions turned off, bad text gives a discarded value, which is tested next.
        document = nlohmann::json::parse(*text, nullptr, false);
        if (document.is_discarded())
            reason = "not valid JSON";
        else if (!document.is_object())
            reason = "not a JSON object";
    }
    if (!reason.empty()) {
        // Moved away so that the next save() does not overwrite the damaged text.
        auto aside = moveAside(file_);
        log::warning("preferences file " + file_.string() + " is damaged (" + reason +
                     "); starting empty, " +
                     (aside ? "old file kept as " + aside->string() : aside.error()));
        return;
    }

    for (const auto& [key, value] : document.items()) {
        // True for signed and unsigned numbers alike. Non-negative literals are parsed as
        // unsigned, so each kind is compared in its own type: 3000000000 is above 2147483647 and
        // is skipped with the warning below, while -5 passes the signed test.
        if (value.is_number_integer()) {
            // Stored ints are 32-bit; anything wider was not written by us.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                values_.emplace(key, value.get<int>());
                continue;
            }
        } else if (value.is_number_float()) {
            values_.emplace(key, value.get<float>());
            continue;
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
            continue;
        }
        log::warning("preferences file " + file_.string() + ": key \"" + key +
                     "\" is not an int, float or string; skipped");
    }
}

}  // namespace engine
