// Every input that once crashed a fuzz target is replayed through the same entry point, so the
// fault stays fixed; under the sanitizer build a memory or UB fault fails the test as it did the
// fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "fuzz/entry_points.hpp"

namespace fuzz {
// Test names and failures show the target by its name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(TIDESPRINT_FIXTURES) / "fuzz";

std::vector<fs::path> inputsOf(std::string_view target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kFolder / target, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EveryInputThatOnceCrashedLoadsWithoutFault) {
    for (const fs::path& file : inputsOf(GetParam().name)) {
        engine::log::info("replaying " + file.string());  // a crash names its input
        std::ifstream in(file, std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        GetParam().run(input);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::targets()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FuzzReplayFolders, EachFolderNamesATarget) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kFolder, ec))
        EXPECT_NE(fuzz::entryPoint(entry.path().filename().string()), nullptr)
            << entry.path() << " is no fuzz target's name (see fuzz/targets.txt)";
}

}  // namespace
