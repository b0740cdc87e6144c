#pragma once
// The analytics SDK: events with one parameter and user properties, written as rows of
// "analytics.db" in the data folder, stamped with the time and this process's session.
//
// Until the dependency check has opened the database, and while collection is off, events and
// properties are held in memory (the newest kMaxHeld) and written, in order, once both allow
// it. A database that cannot be opened or written (locked, read-only, corrupt, a folder that
// cannot be written) is one warning in the log; what was not written stays held and is tried
// again after kRetryAfter, or at once by flush(). Nothing here throws.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

#include "sdk/analytics/analytics_event.hpp"
#include "sdk/analytics/analytics_store.hpp"
#include "sdk/analytics/dependency_status.hpp"
#include "sdk/analytics/user_property.hpp"

namespace sdk {

class Analytics {
public:
    using DependencyCallback = std::function<void(const DependencyStatus&)>;

    static Analytics& instance();  // the process-wide SDK, made on first use

    // Opens the data folder's database, creating or migrating its schema, and reports the
    // outcome. The callback runs on the calling thread before this returns.
    void checkAndFixDependencies(DependencyCallback onDone);
    void setAnalyticsCollectionEnabled(bool enabled);  // on by default; on writes what is held
    void setUserProperty(std::string_view name, std::string_view value);  // the latest value wins
    void logEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    void flush();  // writes what is held now, without waiting for kRetryAfter
    void close();  // writes what it can, closes the database, drops the rest; as if never checked

    bool collectionEnabled() const;  // collection is switched on
    size_t heldCount() const;        // events and properties waiting in memory
    const std::string& sessionId() const { return sessionId_; }  // 32 random hex digits
    void setBusyTimeout(std::chrono::milliseconds timeout);      // how long a lock is waited for

    // The data folder's database read back, for the tester command and tests; a missing or
    // unreadable file is the error text.
    static tl::expected<std::vector<AnalyticsEvent>, std::string> readEvents();  // oldest first
    static tl::expected<std::vector<UserProperty>, std::string> readUserProperties();  // by name

    static constexpr const char* kFileName = "analytics.db";
    static constexpr size_t kMaxHeld = 1000;
    static constexpr std::chrono::seconds kRetryAfter{5};
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{500};

    Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

private:
    void hold(AnalyticsRecord record);
    void writeHeld(bool now);
    void warnOnce(const std::string& text);

    mutable std::mutex mutex_;  // the check's callback may come from another thread some day
    std::optional<AnalyticsStore> store_;  // open once a check succeeded
    std::vector<AnalyticsRecord> held_;    // not yet written, oldest first
    bool collectionEnabled_ = true;
    bool warned_ = false;        // the current failure has had its warning
    bool droppedNoted_ = false;  // the overflow of held_ has been mentioned
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds busyTimeout_ = kDefaultBusyTimeout;
    std::string sessionId_;
};

}  // namespace sdk
