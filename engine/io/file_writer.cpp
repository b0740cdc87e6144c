/*
 * Gives each write a number and records per target which numbers reached the disk or failed. A
 * text is either written inside the call or parked in a map keyed by target, from which run()
 * takes one entry at a time; both ways end in writeOne(). One mutex guards the queue, the status
 * map and the busy flag, and it is released during disk work.
 */
#include "engine/io/file_writer.hpp"

#include <utility>

#include "engine/io/atomic_file.hpp"

namespace engine {
namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
constexpr bool kThreadsAvailable = false;  // the browser build has none
#else
constexpr bool kThreadsAvailable = true;
#endif

FileWriter& FileWriter::instance() {
    static FileWriter writer;
    return writer;
}

FileWriter::~FileWriter() { setThreaded(false); }

void FileWriter::setThreaded(bool threaded) {
    if (!kThreadsAvailable) threaded = false;
    if (threaded == threaded_) return;
    if (threaded) {
        threaded_ = true;
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
        return;
    }
    wait();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    threaded_ = false;
}

uint64_t FileWriter::write(const fs::path& target, std::string text) {
    std::unique_lock lock(mutex_);
    const uint64_t number = ++nextNumber_;
    status_[target].queued = number;
    Job job{number, std::move(text)};
    if (!threaded_) {
        // writeOne() takes mutex_ itself and std::mutex is not recursive, so holding it here would
        // deadlock.
        lock.unlock();
        writeOne(target, std::move(job));
        return number;
    }
    queue_[target] = std::move(job);  // an older text still waiting is never written
    lock.unlock();
    wake_.notify_one();
    return number;
}

void FileWriter::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

FileWriter::Status FileWriter::status(const fs::path& target) const {
    std::lock_guard lock(mutex_);
    auto it = status_.find(target);
    return it == status_.end() ? Status{} : it->second;
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything asked for is written
        auto node = queue_.extract(queue_.begin());
        // Set under the lock that took the entry out; otherwise wait() could find the queue empty
        // while this text is still unwritten.
        busy_ = true;
        lock.unlock();
        writeOne(node.key(), std::move(node.mapped()));
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void FileWriter::writeOne(const fs::path& target, Job job) {
    auto written = writeFileAtomically(target, job.text);
    std::lock_guard lock(mutex_);
    Status& status = status_[target];
    if (written) {
        // Direct writes from two threads can finish out of order: if 5 ends before 4, max keeps
        // landed at 5.
        status.landed = std::max(status.landed, job.number);
    } else {
        status.failed = std::max(status.failed, job.number);
        status.error = written.error();
    }
}

}  // namespace engine
