/*
 * Queues events and user properties under one mutex and moves them into the store in whole
 * batches. A batch leaves held_ by swap, either on the writer thread, which writes with the mutex
 * released, or in writeNow on the caller's thread with the mutex held; both end in settle, which
 * clears the failure state or puts the batch back. The writing_ flag hands store_ to the writer
 * meanwhile, so other users of store_ first wait on idle_. Nothing is written until
 * checkAndFixDependencies has opened the store or set reopen_.
 */
#include "sdk/analytics/analytics.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/analytics/store_recovery.hpp"

namespace sdk {
namespace {

// Each 32-bit word becomes eight zero-padded hex digits, so the length is fixed: a word of 0x1a
// gives "0000001a".
std::string newSessionId() {
    std::array<uint32_t, 4> words{};
    try {
        std::random_device device;
        for (auto& word : words) word = device();
    } catch (const std::exception&) {
        // No entropy source: the clock still tells two processes apart.
        std::mt19937 fallback(static_cast<uint32_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        for (auto& word : words) word = fallback();
    }
    std::string id;
    for (uint32_t word : words) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(word));
        id += digits;
    }
    return id;
}

std::string utcNow() {
    using namespace std::chrono;
    // One clock reading feeds both the seconds and the fraction, so they cannot straddle a second
    // boundary: 1500 ms after the epoch gives second 1 and ".500Z".
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch.count() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(sinceEpoch.count() % 1000));
    return std::string(date) + millis;
}

// Opens a separate read-only store for each call and takes no lock of the SDK, so records still
// queued in memory are not in what it reads.
tl::expected<AnalyticsStore, std::string> openForReading() {
    const std::filesystem::path file = engine::DataFolder::join(Analytics::kFileName);
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (ec) return tl::unexpected("cannot look at " + file.string() + ": " + ec.message());
    if (!exists) return tl::unexpected("no analytics database at " + file.string());
    if (!std::filesystem::is_regular_file(file, ec))
        return tl::unexpected("analytics database " + file.string() + " is not a file");
    auto store =
        AnalyticsStore::open(file, AnalyticsStore::Mode::ReadOnly, Analytics::kDefaultBusyTimeout);
    if (!store) return tl::unexpected(std::move(store.error().text));
    return tl::expected<AnalyticsStore, std::string>(std::move(*store));
}

#ifdef TIDESPRINT_NO_THREADS
constexpr bool kWriterThread = false;  // a build without threads calls flush() at frame end
#else
constexpr bool kWriterThread = true;
#endif

}  // namespace

Analytics& Analytics::instance() {
    static Analytics analytics;
    return analytics;
}

Analytics::Analytics() : sessionId_(newSessionId()) {
    if (kWriterThread) writer_ = std::thread([this] { writerLoop(); });
}

Analytics::~Analytics() {
    {
        // Set under the mutex, so the writer cannot miss the notification between testing
        // stopping_ and starting to wait.
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joining lets a batch in flight be settled first, so a failed one is back in held_ for the
    // last write below. Without a writer thread there is nothing to join.
    if (writer_.joinable()) writer_.join();
    std::unique_lock lock(mutex_);
    writeNow(lock);  // a normal quit loses nothing that can be written
}

void Analytics::checkAndFixDependencies(DependencyCallback onDone) {
    DependencyStatus status;
    {
        std::unique_lock lock(mutex_);
        // The wait releases the mutex until the writer has handed store_ back; ensureStore may
        // replace it.
        idle_.wait(lock, [this] { return !writing_; });
        status = ensureStore();
        if (status.available()) {
            warned_ = false;
            writeNow(lock);
        } else {
            retryAt_ = now_() + kRetryAfter;
            warnOnce(status.text);
        }
    }
    // The mutex is released by now, so the callback may itself log or flush; it is not recursive,
    // and calling in with it held would deadlock.
    if (!onDone) return;
    try {
        onDone(status);
    } catch (const std::exception& e) {
        engine::log::error(std::string("analytics: the dependency callback failed: ") + e.what());
    } catch (...) {
        engine::log::error("analytics: the dependency callback failed");
    }
}

void Analytics::setAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
    wakeWriter();
}

void Analytics::setUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    // The time is taken on queueing, so a long wait for the store does not shift it.
    hold(UserProperty{std::string(name), std::string(value), utcNow(), sessionId_});
    wakeWriter();
}

void Analytics::logEvent(std::string_view name, std::string_view parameterName,
                         std::string_view value) {
    std::lock_guard lock(mutex_);
    hold(AnalyticsEvent{0, std::string(name), std::string(parameterName), std::string(value),
                        utcNow(), sessionId_});
    wakeWriter();
}

void Analytics::flush() {
    std::unique_lock lock(mutex_);
    writeNow(lock);
}

void Analytics::close() {
    std::unique_lock lock(mutex_);
    writeNow(lock);
    // writeNow returns with the writer idle and the mutex held, so store_ is not in use here. With
    // store_ and reopen_ both cleared, later records only queue until the next dependency check.
    store_.reset();
    reopen_ = false;
    held_.clear();
    collectionEnabled_ = true;
    warned_ = false;
    dropped_ = 0;
    retryAt_ = {};
}

bool Analytics::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

size_t Analytics::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size() + inFlight_;
}

void Analytics::setBusyTimeout(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !writing_; });
    busyTimeout_ = timeout;
    if (store_) store_->setBusyTimeout(timeout);
}

void Analytics::setClock(Clock clock) {
    {
        std::lock_guard lock(mutex_);
        now_ = std::move(clock);
    }
    // A writer waiting out a retry has its delay from the old clock; waking it makes it work out
    // the rest from the new one.
    wakeWriter();
}

DependencyStatus Analytics::ensureStore() {
    const std::filesystem::path file = engine::DataFolder::join(kFileName);
    // The path is compared because the data folder may have changed since the store was opened; a
    // different path closes the old store and opens another.
    if (store_ && store_->file() == file) return {};
    store_.reset();
    auto opened = openOrRenewStore(file, busyTimeout_);
    if (!opened) {
        // A newer build's file stays as it is; anything else may pass on a later try.
        reopen_ = opened.error().kind != DependencyStatus::Kind::NewerSchema;
        return std::move(opened.error());
    }
    store_.emplace(std::move(*opened));
    reopen_ = false;
    return {};
}

tl::expected<std::vector<AnalyticsEvent>, std::string> Analytics::readEvents() {
    auto store = openForReading();
    if (!store) return tl::unexpected(std::move(store.error()));
    auto events = store->readEvents();
    if (!events) return tl::unexpected(std::move(events.error().text));
    return std::move(*events);
}

tl::expected<std::vector<UserProperty>, std::string> Analytics::readUserProperties() {
    auto store = openForReading();
    if (!store) return tl::unexpected(std::move(store.error()));
    auto properties = store->readUserProperties();
    if (!properties) return tl::unexpected(std::move(properties.error().text));
    return std::move(*properties);
}

void Analytics::hold(AnalyticsRecord record) {
    // Records in flight count toward the cap but can't be dropped. With 1000 in flight and none
    // held, the new record is still accepted; the next one replaces it.
    if (held_.size() + inFlight_ >= kMaxHeld && !held_.empty()) {
        held_.erase(held_.begin());
        if (dropped_++ == 0)
            engine::log::warning("analytics: more than " + std::to_string(kMaxHeld) +
                                 " events waiting; dropping the oldest");
    }
    held_.push_back(std::move(record));
}

bool Analytics::writable() const {
    return (store_ || reopen_) && collectionEnabled_ && !held_.empty();
}

// Ignores retryAt_ and keeps the mutex during the write, so threads that log meanwhile wait for
// it.
void Analytics::writeNow(std::unique_lock<std::mutex>& lock) {
    idle_.wait(lock, [this] { return !writing_; });
    if (!writable()) return;
    std::vector<AnalyticsRecord> batch;
    batch.swap(held_);
    DependencyStatus status = store_ ? DependencyStatus{} : ensureStore();
    if (status.available()) status = store_->write(batch);
    settle(status, std::move(batch));
}

void Analytics::settle(const DependencyStatus& status, std::vector<AnalyticsRecord> batch) {
    if (status.available()) {
        if (dropped_ > 0)
            engine::log::warning("analytics: " + std::to_string(dropped_) +
                                 " events were dropped while the queue was full");
        warned_ = false;
        dropped_ = 0;
        retryAt_ = {};
        return;
    }
    // The batch goes back in front of what came meanwhile; past the cap the oldest go.
    batch.insert(batch.end(), std::make_move_iterator(held_.begin()),
                 std::make_move_iterator(held_.end()));
    // With 1000 records in flight and one queued meanwhile, a failed write joins 1001, and the
    // oldest one goes.
    if (batch.size() > kMaxHeld) {
        const size_t excess = batch.size() - kMaxHeld;
        batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(excess));
        dropped_ += excess;
    }
    held_ = std::move(batch);
    // Wait a while before the next try: each may block for the whole busy timeout.
    retryAt_ = now_() + kRetryAfter;
    warnOnce(status.text);
}

void Analytics::wakeWriter() { wake_.notify_one(); }

void Analytics::writerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Conditions are tested again after every wake, so a spurious or early one does no harm.
        if (!writable()) {
            wake_.wait(lock);
            continue;
        }
        if (const auto now = now_(); now < retryAt_) {
            // A new record wakes this early but does not shorten the delay: after a failure at 10
            // s, one logged at 12 s leads to a further wait of 3 s.
            wake_.wait_for(lock, retryAt_ - now);
            continue;
        }
        std::vector<AnalyticsRecord> batch;
        batch.swap(held_);
        // Set before the mutex is released, along with copies of the path and timeout, so the
        // unlocked part reads no member that others may change.
        writing_ = true;
        inFlight_ = batch.size();
        const bool opening = !store_;
        const std::filesystem::path file = engine::DataFolder::join(kFileName);
        const std::chrono::milliseconds busyTimeout = busyTimeout_;
        lock.unlock();
        // Nobody else touches store_ while writing_ is set: they wait on idle_.
        DependencyStatus status;
        if (opening) {
            auto opened = openOrRenewStore(file, busyTimeout);
            if (opened)
                store_.emplace(std::move(*opened));
            else
                status = std::move(opened.error());
        }
        if (status.available()) status = store_->write(batch);
        lock.lock();
        // A store that opened but failed to write stays in store_, so reopen_ is needed only when
        // opening itself failed.
        if (opening) reopen_ = !store_ && status.kind != DependencyStatus::Kind::NewerSchema;
        writing_ = false;
        inFlight_ = 0;
        settle(status, std::move(batch));
        // Waiters need the mutex to go on, so they see the batch already settled, not merely
        // writing_ cleared.
        idle_.notify_all();
    }
}

void Analytics::warnOnce(const std::string& text) {
    // A successful write or check rearms the warning, so repeated retries of one failure log a
    // single line.
    if (warned_) return;
    warned_ = true;
    engine::log::warning("analytics: " + text + "; events are kept in memory for now");
}

}  // namespace sdk
