#include "sdk/analytics/store_recovery.hpp"

#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"

namespace sdk {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Why the entry at `file` cannot be our database however it is opened, if it cannot.
std::optional<std::string> unusableEntry(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status))
        return "analytics database " + file.string() + " is not a regular file";
    // As root every file is writable, and the check passes.
    if (::access(file.c_str(), W_OK) != 0)
        return "analytics database " + file.string() + " is read-only";
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        const fs::file_status s = fs::symlink_status(companion, ec);
        if (fs::exists(s) && !fs::is_regular_file(s))
            return "analytics database " + companion.string() + " is not a regular file";
    }
    return std::nullopt;
}

}  // namespace

tl::expected<AnalyticsStore, DependencyStatus> openOrRenewStore(
    const fs::path& file, std::chrono::milliseconds busyTimeout) {
    std::optional<std::string> why = unusableEntry(file);
    if (!why) {
        auto store = AnalyticsStore::open(file, AnalyticsStore::Mode::ReadWrite, busyTimeout);
        if (store || store.error().kind != DependencyStatus::Kind::Corrupt) return store;
        why = store.error().text;
    }
    auto aside = engine::moveAside(file);
    if (!aside)
        return tl::unexpected(
            DependencyStatus{DependencyStatus::Kind::Unwritable,
                             *why + ", and it cannot be set aside: " + aside.error()});
    // A log left beside a new file of the same name would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(fs::symlink_status(companion, ec)))
            fs::rename(companion, aside->string() + suffix, ec);
    }
    engine::log::warning("analytics: " + *why + "; set aside as " + aside->string() +
                         ", a new database takes its place");
    return AnalyticsStore::open(file, AnalyticsStore::Mode::ReadWrite, busyTimeout);
}

}  // namespace sdk
