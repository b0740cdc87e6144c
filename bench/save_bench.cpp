// Save and load of a record holding 20 characters, in a throwaway data folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/file_writer.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace {

namespace fs = std::filesystem;

class SaveFolder {
public:
    SaveFolder() {
        std::error_code ec;
        fs::path temp = fs::temp_directory_path(ec);
        if (ec) temp = "/tmp";
        std::string pattern = (temp / "tidesprint-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
        engine::DataFolder::setOverride(path_);
        engine::log::setConsole(false);  // a load line per iteration would time the terminal

        SaveData& record = SaveData::Instance();
        record = SaveData{};
        record.ProfileName = "BENCH RUNNER";
        record.LevelsUnlocked = 10;  // all ten open: a value the loader takes as it stands
        record.Coins = 48250;
        for (int i = 0; i < 20; ++i)
            record.Players.push_back(
                {"Runner " + std::to_string(i), 10 + i, 40 + i, 90 - i, i % 3 != 0});
    }
    ~SaveFolder() {
        engine::log::setConsole(true);
        engine::DataFolder::setOverride({});
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

private:
    fs::path path_;
};

void BM_SaveProgress(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) Zorv_SaveLoad::SaveProgress();
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(fs::file_size(Zorv_SaveLoad::filePath, ec));
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_LoadProgress(benchmark::State& state) {
    SaveFolder folder;
    Zorv_SaveLoad::SaveProgress();
    for (auto _ : state) Zorv_SaveLoad::LoadProgress();
    if (SaveData::Instance().Players.size() != 20) state.SkipWithError("load lost characters");
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

// The digest and the two serializations without the disk, to tell them from the fsync.
void BM_SaveTextAndDigest(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) {
        std::string text = SaveData::Instance().toText();
        benchmark::DoNotOptimize(Zorv_SaveLoad::HashGenerator(text));
        benchmark::DoNotOptimize(SaveData::Instance().toText());
    }
}
BENCHMARK(BM_SaveTextAndDigest)->Unit(benchmark::kMicrosecond);

// A save of two million members (a newer version's, or a hostile file) is answered in linear
// time: loaded, its 64 first unknown members kept, the rest dropped with a warning.
void BM_LoadTwoMillionMembers(benchmark::State& state) {
    SaveFolder folder;
    std::string text = "{\"Coins\": 5";
    for (int i = 0; i < 2'000'000; ++i)
        text += ", \"m" + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    std::FILE* out = std::fopen(engine::DataFolder::join(Zorv_SaveLoad::kFileName).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    for (auto _ : state) {
        SaveData record;
        benchmark::DoNotOptimize(Zorv_SaveLoad::ReadProgress(record));
        if (record.Coins != 5) state.SkipWithError("the known member was not loaded");
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadTwoMillionMembers)->Unit(benchmark::kMillisecond)->Iterations(2);

// A slow disk (every fsync 30 ms, the file's and the folder's) under frames that each ask for a
// save, the worst a game does: the frame pays only for building the text and the digest, and the
// writer thread keeps only the newest record. max_frame_ms is the slowest frame's share.
void BM_SaveOffTheFrameSlowDisk(benchmark::State& state) {
    SaveFolder folder;
    engine::setFsyncHook([](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return ::fsync(fd);
    });
    engine::FileWriter::instance().setThreaded(true);
    double slowest = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SaveData::Instance().Coins += 1;
        Zorv_SaveLoad::SaveProgress();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        slowest = std::max(slowest, ms);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));  // the rest of the frame
    }
    const auto flushStart = std::chrono::steady_clock::now();
    Zorv_SaveLoad::Flush();  // what a quit waits for: the one save in flight and the newest
    state.counters["max_frame_ms"] = slowest;
    state.counters["quit_wait_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - flushStart)
            .count();
    state.counters["frames"] = frames;
    engine::FileWriter::instance().setThreaded(false);
    engine::setFsyncHook({});
    std::printf("save off the frame, fsync 30 ms: slowest frame share %.3f ms over %d frames\n",
                slowest, frames);
}
BENCHMARK(BM_SaveOffTheFrameSlowDisk)->Unit(benchmark::kMillisecond)->Iterations(120);

// The same save on the frame, as it was: what the slow disk costs a frame without the writer.
void BM_SaveOnTheFrameSlowDisk(benchmark::State& state) {
    SaveFolder folder;
    engine::setFsyncHook([](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return ::fsync(fd);
    });
    for (auto _ : state) {
        SaveData::Instance().Coins += 1;
        Zorv_SaveLoad::SaveProgress();
    }
    engine::setFsyncHook({});
}
BENCHMARK(BM_SaveOnTheFrameSlowDisk)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
