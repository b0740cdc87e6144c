#include "sdk/analytics/analytics.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"

namespace sdk {
namespace {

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

tl::expected<AnalyticsStore, std::string> openForReading() {
    const std::filesystem::path file = engine::DataFolder::join(Analytics::kFileName);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return tl::unexpected("no analytics database at " + file.string());
    if (!std::filesystem::is_regular_file(file, ec))
        return tl::unexpected("analytics database " + file.string() + " is not a file");
    auto store =
        AnalyticsStore::open(file, AnalyticsStore::Mode::ReadOnly, Analytics::kDefaultBusyTimeout);
    if (!store) return tl::unexpected(std::move(store.error().text));
    return tl::expected<AnalyticsStore, std::string>(std::move(*store));
}

}  // namespace

Analytics& Analytics::instance() {
    static Analytics analytics;
    return analytics;
}

Analytics::Analytics() : sessionId_(newSessionId()) {}

void Analytics::checkAndFixDependencies(DependencyCallback onDone) {
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        const std::filesystem::path file = engine::DataFolder::join(kFileName);
        if (!store_ || store_->file() != file) {
            store_.reset();
            auto opened = AnalyticsStore::open(file, AnalyticsStore::Mode::ReadWrite, busyTimeout_);
            if (opened)
                store_.emplace(std::move(*opened));
            else
                status = std::move(opened.error());
        }
        if (status.available()) {
            warned_ = false;
            writeHeld(true);
        } else {
            warnOnce(status.text);
        }
    }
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
    writeHeld(false);
}

void Analytics::setUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    hold(UserProperty{std::string(name), std::string(value), utcNow(), sessionId_});
    writeHeld(false);
}

void Analytics::logEvent(std::string_view name, std::string_view parameterName,
                         std::string_view value) {
    std::lock_guard lock(mutex_);
    hold(AnalyticsEvent{0, std::string(name), std::string(parameterName), std::string(value),
                        utcNow(), sessionId_});
    writeHeld(false);
}

void Analytics::flush() {
    std::lock_guard lock(mutex_);
    writeHeld(true);
}

void Analytics::close() {
    std::lock_guard lock(mutex_);
    writeHeld(true);
    store_.reset();
    held_.clear();
    collectionEnabled_ = true;
    warned_ = false;
    droppedNoted_ = false;
    retryAt_ = {};
}

bool Analytics::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

size_t Analytics::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void Analytics::setBusyTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    busyTimeout_ = timeout;
    if (store_) store_->setBusyTimeout(timeout);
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
    if (held_.size() >= kMaxHeld) {
        held_.erase(held_.begin());
        if (!droppedNoted_)
            engine::log::warning("analytics: more than " + std::to_string(kMaxHeld) +
                                 " events waiting; dropping the oldest");
        droppedNoted_ = true;
    }
    held_.push_back(std::move(record));
}

void Analytics::writeHeld(bool now) {
    if (!store_ || !collectionEnabled_ || held_.empty()) return;
    // After a failure, wait a while: each try may block for the whole busy timeout.
    if (!now && std::chrono::steady_clock::now() < retryAt_) return;
    const DependencyStatus status = store_->write(held_);
    if (status.available()) {
        held_.clear();
        warned_ = false;
        droppedNoted_ = false;
        retryAt_ = {};
        return;
    }
    retryAt_ = std::chrono::steady_clock::now() + kRetryAfter;
    warnOnce(status.text);
}

void Analytics::warnOnce(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    engine::log::warning("analytics: " + text + "; events are kept in memory for now");
}

}  // namespace sdk
