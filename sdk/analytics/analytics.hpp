#pragma once
// The analytics SDK: events with one parameter and user properties, written as rows of
// "analytics.db" in the data folder, stamped with the time and this process's session.
//
// Events and properties are queued in memory (the newest kMaxHeld) and a writer thread of the
// SDK's own writes them, in order and in one transaction per batch, so logging never waits for
// the disk. Until the dependency check has opened the database, and while collection is off,
// they stay queued. A damaged database is set aside and a new one made (store_recovery.hpp). One
// that cannot be opened or written (locked, a folder that cannot be written) is one warning in
// the log; what was not written stays queued, and opening and writing are tried again after
// kRetryAfter, at once by flush(), and at exit. Nothing here throws.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
    void flush();  // writes what is held now, on this thread, without waiting for kRetryAfter
    void close();  // writes what it can, closes the database, drops the rest; as if never checked

    bool collectionEnabled() const;  // collection is switched on
    size_t heldCount() const;        // events and properties not yet written
    const std::string& sessionId() const { return sessionId_; }  // 32 random hex digits
    void setBusyTimeout(std::chrono::milliseconds timeout);      // how long a lock is waited for
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock);  // paces the retries; tests step one of their own

    // The data folder's database read back, for the tester command and tests; a missing or
    // unreadable file is the error text.
    static tl::expected<std::vector<AnalyticsEvent>, std::string> readEvents();  // oldest first
    static tl::expected<std::vector<UserProperty>, std::string> readUserProperties();  // by name

    static constexpr const char* kFileName = "analytics.db";
    static constexpr size_t kMaxHeld = 1000;
    static constexpr std::chrono::seconds kRetryAfter{5};
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{500};

    Analytics();
    ~Analytics();  // writes what it can before the writer stops
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

private:
    // All of these run with mutex_ held.
    void hold(AnalyticsRecord record);
    bool writable() const;           // a store (or one to open), collection on and something held
    DependencyStatus ensureStore();  // opens the data folder's database unless it is open
    void writeNow(std::unique_lock<std::mutex>& lock);  // on this thread, once the writer is idle
    void settle(const DependencyStatus& status, std::vector<AnalyticsRecord> batch);
    void warnOnce(const std::string& text);

    void wakeWriter();
    void writerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;         // something to write, or time to stop
    std::condition_variable idle_;         // the writer has settled its batch
    std::optional<AnalyticsStore> store_;  // open once a check succeeded
    bool reopen_ = false;  // a check failed in a way that may pass later (a lock, a full disk)
    std::vector<AnalyticsRecord> held_;  // not yet written, oldest first
    size_t inFlight_ = 0;                // records the writer thread is writing now
    bool writing_ = false;               // the writer thread uses store_ without holding mutex_
    bool stopping_ = false;
    bool collectionEnabled_ = true;
    bool warned_ = false;  // the current failure has had its warning
    size_t dropped_ = 0;   // records lost to a full queue since the last write
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds busyTimeout_ = kDefaultBusyTimeout;
    Clock now_ = [] { return std::chrono::steady_clock::now(); };
    std::string sessionId_;
    std::thread writer_;  // last, so it starts once everything above exists
};

}  // namespace sdk
