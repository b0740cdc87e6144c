// Building a scene file of 2,000 objects, each with a renderer and a collider.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/engine_types.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/scene_file.hpp"

namespace {

namespace fs = std::filesystem;

// Writes the scene into a new temporary folder and returns the file's path, or an empty string
// when the folder can't be made. The caller deletes the folder.
std::string writeSceneFile() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string pattern = (temp / "tidesprint-bench-XXXXXX").string();
    // The returned pointer points into the pattern's own buffer, so the string has to stay alive
    // until the path is copied out of it.
    const char* made = ::mkdtemp(pattern.data());
    if (!made) return {};
    const fs::path folder = made;
    std::string objects;
    // 100 groups of 19 children plus the group itself: 2,000 objects.
    for (int g = 0; g < 100; ++g) {
        // The comma goes before every group but the first, since JSON allows none after the last.
        objects += std::string(g ? "," : "") + R"({ "name": "Group)" + std::to_string(g) +
                   R"(", "children": [)";
        // Children sit on a grid, x from the child and z from the group: child 3 of group 7 is at
        // (3, 0, 7).
        for (int c = 0; c < 19; ++c)
            objects += std::string(c ? "," : "") + R"({ "name": "Block)" + std::to_string(c) +
                       R"(", "tag": "Hurdle", "layer": 8, "transform": { "position": [)" +
                       std::to_string(c) + R"(, 0, )" + std::to_string(g) +
                       R"(], "scale": [1, 0.5, 0.2] }, "components": [
                       { "type": "MeshRenderer", "mesh": "box" },
                       { "type": "BoxCollider", "size": [1, 1, 1] } ] })";
        objects += "] }";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(folder / "big.json") << R"({ "objects": [)" << objects << "] }";
    return (folder / "big.json").string();
}

void LoadSceneOf2000Objects(benchmark::State& state) {
    engine::registerEngineTypes();
    engine::log::setConsole(false);
    const std::string path = writeSceneFile();
    if (path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int objects = 0;
    for (auto _ : state) {
        engine::clearSceneFileCache();  // read and parse the file each time, as a scene load does
        auto scene = engine::loadSceneFile(path, "Big");
        if (!scene) state.SkipWithError(scene.error().c_str());
        // Reset each pass, so the counter reports one scene and not the sum of them all.
        objects = 0;
        // Counts roots and their direct children, which is as deep as the file nests: 100 * (1 +
        // 19) = 2,000.
        for (auto& root : (*scene)->roots())
            objects += 1 + static_cast<int>(root->children().size());
        benchmark::DoNotOptimize(scene);
    }
    state.counters["objects"] = objects;
    engine::log::setConsole(true);
    std::error_code ec;
    // The file's parent is the temporary folder, so both go; the error code keeps a failed removal
    // from throwing.
    fs::remove_all(fs::path(path).parent_path(), ec);
}
BENCHMARK(LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
