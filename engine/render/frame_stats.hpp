#pragma once
// Frame times of a run, for --frame-stats and the benchmarks: the median and the slow tail.
//
//   FrameStats stats;
//   stats.begin(); world.frame(dt); window.present(); stats.end();
//   log::info(stats.summary());   // "600 frames: median 4.1 ms, p99 9.8 ms, max 12.0 ms"
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    explicit FrameStats(size_t capacity = 100000);  // keeps the latest this many frames

    // --- collecting ---
    void begin();                   // a frame starts now
    void end();                     // the frame begun last ends now; its time is added
    void add(double milliseconds);  // a frame timed elsewhere
    void clear();

    // --- reading ---
    size_t count() const { return times_.size(); }  // frames kept
    double percentile(double p) const;              // p in 0..1, linear between ranks; 0 when empty
    double median() const { return percentile(0.5); }
    double p99() const { return percentile(0.99); }
    double mean() const;
    double max() const;
    std::string summary() const;  // one line with the count, median, p99 and max

private:
    using Clock = std::chrono::steady_clock;
    size_t capacity_;
    size_t next_ = 0;            // where the next time goes once the buffer is full
    std::vector<double> times_;  // milliseconds, a ring once full
    mutable std::vector<double> sorted_;
    Clock::time_point started_{};
};

}  // namespace engine
