#pragma once
// Whole files written off the frame: write() hands the text to a writer thread, which writes it
// with writeFileAtomically (temp file, fsync, rename), so a kill loses at most the write in flight
// and never leaves a damaged file. A newer text for a file replaces one still queued for it: the
// newest wins. The browser has no threads; there (and until setThreaded(true)) write() writes at
// once, inside the call.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class FileWriter {
public:
    static FileWriter& instance();  // the process's writer
    FileWriter() = default;
    ~FileWriter();  // waits for what is queued, then stops the thread
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Threaded: write() returns at once. Off: write() writes before it returns. Turning it off
    // waits for the queue first. Where the build has no threads it stays off.
    void setThreaded(bool threaded);
    bool threaded() const { return threaded_; }

    // What became of the writes of one file, by the numbers write() gave them.
    struct Status {
        uint64_t queued = 0;  // the newest write asked for
        uint64_t landed = 0;  // the newest write on disk
        uint64_t failed = 0;  // the newest write that failed
        std::string error;    // why that one failed
        bool settled() const { return landed == queued || failed == queued; }
    };

    uint64_t write(const std::filesystem::path& target, std::string text);  // its number
    void wait();  // until nothing is queued or in flight
    Status status(const std::filesystem::path& target) const;  // all zero for a file never written

private:
    struct Job {
        uint64_t number = 0;
        std::string text;
    };
    void run();
    void writeOne(const std::filesystem::path& target, Job job);  // takes mutex_ itself

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::filesystem::path, Job> queue_;  // newest text per file
    std::map<std::filesystem::path, Status> status_;
    uint64_t nextNumber_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    bool threaded_ = false;
    std::thread thread_;
};

}  // namespace engine
