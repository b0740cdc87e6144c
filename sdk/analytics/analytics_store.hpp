#pragma once
// The SQLite file behind the analytics SDK: opens it, creates or migrates its schema, writes
// events and user properties in one transaction and reads them back.
//
//   schema_version(version)                              one row: the schema the file is at
//   events(id, name, parameter_name, parameter_value, logged_at, session_id)
//   user_properties(name PRIMARY KEY, value, set_at, session_id)
//
// Times are UTC ISO-8601 text with milliseconds, so they sort and read as they are. Every value
// from outside is a bound parameter of a prepared statement.
#include <chrono>
#include <filesystem>
#include <span>
#include <tl/expected.hpp>
#include <variant>
#include <vector>

#include "sdk/analytics/analytics_event.hpp"
#include "sdk/analytics/dependency_status.hpp"
#include "sdk/analytics/user_property.hpp"

struct sqlite3;

namespace sdk {

using AnalyticsRecord = std::variant<AnalyticsEvent, UserProperty>;  // one write waiting its turn

class AnalyticsStore {
public:
    enum class Mode {
        ReadWrite,  // creates the file and brings its schema up to kSchemaVersion
        ReadOnly,   // the file must exist at a known schema; nothing is changed
    };

    // The file opened in the mode asked for, or why it could not be.
    static tl::expected<AnalyticsStore, DependencyStatus> open(
        const std::filesystem::path& file, Mode mode, std::chrono::milliseconds busyTimeout);

    DependencyStatus write(std::span<const AnalyticsRecord> records);  // in order; all or none
    tl::expected<std::vector<AnalyticsEvent>, DependencyStatus> readEvents() const;  // oldest first
    tl::expected<std::vector<UserProperty>, DependencyStatus> readUserProperties()
        const;                                               // by name
    void setBusyTimeout(std::chrono::milliseconds timeout);  // how long a lock is waited for
    const std::filesystem::path& file() const { return file_; }

    static constexpr int kSchemaVersion = 1;

    AnalyticsStore(AnalyticsStore&& other) noexcept;
    AnalyticsStore& operator=(AnalyticsStore&& other) noexcept;
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;
    ~AnalyticsStore();

private:
    AnalyticsStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    DependencyStatus migrate();
    DependencyStatus checkReadable() const;
    DependencyStatus checkIntegrity() const;  // SQLite's quick check of every page
    DependencyStatus checkTables() const;     // the tables and columns the statements use
    DependencyStatus failure(int code, std::string_view what) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
};

}  // namespace sdk
