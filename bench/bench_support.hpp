#pragma once
// What the race benchmarks share: a throwaway data folder over the source assets, and
// percentiles of their timings.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"

namespace bench {

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// Once per process: a fresh data folder, the source assets, and no log on the terminal.
inline void useTempData() {
    static bool done = false;
    if (done) return;
    char pattern[] = "/tmp/tidesprint-bench-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) engine::DataFolder::setOverride(made);
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    engine::log::setConsole(false);
    done = true;
}

}  // namespace bench
