#pragma once
// Opening the analytics database so that a damaged one never costs later sessions their events:
// a file that is no usable database of ours is set aside and a new one takes its place.
#include <chrono>
#include <filesystem>
#include <tl/expected.hpp>

#include "sdk/analytics/analytics_store.hpp"
#include "sdk/analytics/dependency_status.hpp"

namespace sdk {

// Opens `file` for writing. When it is damaged (not a database, failing its integrity check,
// tables not as this build writes them), not a regular file (a folder, a link, a pipe) or
// read-only, it is renamed to "<file>.corrupt-<time>" with its -wal, -shm and -journal, one
// warning says so, and a new database is made. A lock, a newer schema or a folder that cannot
// be written is reported as it is, and the file left alone.
tl::expected<AnalyticsStore, DependencyStatus> openOrRenewStore(
    const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);

}  // namespace sdk
