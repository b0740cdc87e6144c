/*
 * Keeps the latest frame times in a ring and summarises them on request. Call begin before end:
 * the time between them goes to add, which also takes times measured elsewhere.
 */
#include "engine/render/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

// At least one slot keeps the modulo in add valid; the capped reserve avoids claiming a huge
// capacity up front.
FrameStats::FrameStats(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {
    times_.reserve(std::min<size_t>(capacity_, 4096));
}

void FrameStats::begin() { started_ = Clock::now(); }

void FrameStats::end() {
    add(std::chrono::duration<double, std::milli>(Clock::now() - started_).count());
}

void FrameStats::add(double milliseconds) {
    if (times_.size() < capacity_) {
        times_.push_back(milliseconds);
        return;
    }
    // Once full, next_ marks the oldest time: with capacity 3, the fourth overwrites slot 0.
    times_[next_] = milliseconds;
    next_ = (next_ + 1) % capacity_;
}

void FrameStats::clear() {
    times_.clear();
    next_ = 0;
}

double FrameStats::percentile(double p) const {
    if (times_.empty()) return 0.0;
    // A copy is sorted because times_ must keep its ring order.
    sorted_.assign(times_.begin(), times_.end());
    std::sort(sorted_.begin(), sorted_.end());
    const double rank = std::clamp(p, 0.0, 1.0) * double(sorted_.size() - 1);
    const auto below = size_t(std::floor(rank));
    // At p = 1 the next index would run past the end.
    const size_t above = std::min(below + 1, sorted_.size() - 1);
    const double t = rank - double(below);
    // For 10, 20, 30, 40 and p = 0.5 the rank is 1.5, giving 25.
    return sorted_[below] * (1.0 - t) + sorted_[above] * t;
}

double FrameStats::mean() const {
    if (times_.empty()) return 0.0;
    return std::accumulate(times_.begin(), times_.end(), 0.0) / double(times_.size());
}

double FrameStats::max() const {
    return times_.empty() ? 0.0 : *std::max_element(times_.begin(), times_.end());
}

std::string FrameStats::summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "%zu frames: median %.2f ms, p99 %.2f ms, max %.2f ms",
                  count(), median(), p99(), max());
    return line;
}

}  // namespace engine
