// Save and load of a record holding 20 characters, in a throwaway data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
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

}  // namespace
