// What an analytics event costs the frame that logs it, on a slow disk: SQLite's default file
// system is wrapped so that every sync sleeps, as a busy phone's flash does. Each iteration is a
// race's worth of 60 Hz frames with an event every half second; the counters are the time spent
// inside the logging call. "WriterThread" is the game's way; "WrittenByTheCaller" flushes after
// each event, as the SDK did before it had a writer of its own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/analytics/analytics.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSyncDelay = std::chrono::milliseconds(30);

// A file of the slow file system: ours in front, the real one right behind it.
struct SlowFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
SlowFile* slow(sqlite3_file* f) { return reinterpret_cast<SlowFile*>(f); }
sqlite3_vfs* realVfs = nullptr;

int slowClose(sqlite3_file* f) { return slow(f)->real()->pMethods->xClose(slow(f)->real()); }
int slowRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return slow(f)->real()->pMethods->xRead(slow(f)->real(), b, n, o);
}
int slowWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return slow(f)->real()->pMethods->xWrite(slow(f)->real(), b, n, o);
}
int slowTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return slow(f)->real()->pMethods->xTruncate(slow(f)->real(), size);
}
int slowSync(sqlite3_file* f, int flags) {
    std::this_thread::sleep_for(kSyncDelay);
    return slow(f)->real()->pMethods->xSync(slow(f)->real(), flags);
}
int slowFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return slow(f)->real()->pMethods->xFileSize(slow(f)->real(), size);
}
int slowLock(sqlite3_file* f, int l) {
    return slow(f)->real()->pMethods->xLock(slow(f)->real(), l);
}
int slowUnlock(sqlite3_file* f, int l) {
    return slow(f)->real()->pMethods->xUnlock(slow(f)->real(), l);
}
int slowCheckReservedLock(sqlite3_file* f, int* out) {
    return slow(f)->real()->pMethods->xCheckReservedLock(slow(f)->real(), out);
}
int slowFileControl(sqlite3_file* f, int op, void* arg) {
    return slow(f)->real()->pMethods->xFileControl(slow(f)->real(), op, arg);
}
int slowSectorSize(sqlite3_file* f) {
    return slow(f)->real()->pMethods->xSectorSize(slow(f)->real());
}
int slowDeviceCharacteristics(sqlite3_file* f) {
    return slow(f)->real()->pMethods->xDeviceCharacteristics(slow(f)->real());
}
int slowShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return slow(f)->real()->pMethods->xShmMap(slow(f)->real(), region, size, extend, out);
}
int slowShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return slow(f)->real()->pMethods->xShmLock(slow(f)->real(), offset, n, flags);
}
void slowShmBarrier(sqlite3_file* f) { slow(f)->real()->pMethods->xShmBarrier(slow(f)->real()); }
int slowShmUnmap(sqlite3_file* f, int deleteFlag) {
    return slow(f)->real()->pMethods->xShmUnmap(slow(f)->real(), deleteFlag);
}

// Memory mapping is left out (version 2), so every read and write passes through here.
const sqlite3_io_methods kSlowMethods = {
    2,
    slowClose,
    slowRead,
    slowWrite,
    slowTruncate,
    slowSync,
    slowFileSize,
    slowLock,
    slowUnlock,
    slowCheckReservedLock,
    slowFileControl,
    slowSectorSize,
    slowDeviceCharacteristics,
    slowShmMap,
    slowShmLock,
    slowShmBarrier,
    slowShmUnmap,
    nullptr,
    nullptr,
};

int slowOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    SlowFile* file = slow(f);
    file->base.pMethods = nullptr;
    const int code = realVfs->xOpen(realVfs, name, file->real(), flags, outFlags);
    if (code == SQLITE_OK) file->base.pMethods = &kSlowMethods;
    return code;
}

// The slow file system is SQLite's default while one of these lives.
class SlowDisk {
public:
    SlowDisk() {
        realVfs = sqlite3_vfs_find(nullptr);
        vfs_ = *realVfs;
        vfs_.zName = "slow-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(SlowFile)) + realVfs->szOsFile;
        vfs_.xOpen = slowOpen;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SlowDisk() {
        sqlite3_vfs_register(realVfs, 1);
        sqlite3_vfs_unregister(&vfs_);
    }

private:
    sqlite3_vfs vfs_{};
};

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tidesprint-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
        engine::DataFolder::setOverride(path_);
        engine::log::setConsole(false);
    }
    ~BenchFolder() {
        engine::log::setConsole(true);
        engine::DataFolder::setOverride({});
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

private:
    fs::path path_;
};

void raceOfEvents(benchmark::State& state, bool flushEachEvent) {
    SlowDisk disk;
    BenchFolder folder;
    sdk::Analytics analytics;
    analytics.checkAndFixDependencies({});
    std::vector<double> costs;  // milliseconds inside the logging call
    int longFrames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            const auto start = Clock::now();
            if (frame % 30 == 0) {
                analytics.logEvent("gameplay_1_started", "gameplay_1_started", "started");
                if (flushEachEvent) analytics.flush();
            }
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (frame % 30 == 0) costs.push_back(ms);
            if (ms > 16.0) ++longFrames;
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the rest of a frame
        }
    }
    analytics.flush();
    std::sort(costs.begin(), costs.end());
    if (costs.empty()) return;
    state.counters["event_ms_median"] = costs[costs.size() / 2];
    state.counters["event_ms_p99"] = costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["event_ms_max"] = costs.back();
    state.counters["frames_over_16ms"] = longFrames;
}

void BM_AnalyticsOnSlowDisk_WriterThread(benchmark::State& state) { raceOfEvents(state, false); }
void BM_AnalyticsOnSlowDisk_WrittenByTheCaller(benchmark::State& state) {
    raceOfEvents(state, true);
}
BENCHMARK(BM_AnalyticsOnSlowDisk_WriterThread)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AnalyticsOnSlowDisk_WrittenByTheCaller)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
