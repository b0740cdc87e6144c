#include <filesystem>
#include <system_error>

#include "engine/core/scene.hpp"
#include "engine/engine_types.hpp"
#include "engine/io/scene_file.hpp"
#include "fuzz/borrowed_settings.hpp"
#include "fuzz/entry_points.hpp"
#include "fuzz/scratch.hpp"
#include "game/game_types.hpp"

namespace fuzz {
namespace fs = std::filesystem;
namespace {

constexpr const char* kInput = "fuzz_input/input.json";

// An assets folder that is the shipped one (each top-level entry linked) plus the input, so the
// input is an asset path like any scene or prefab and its prefab references find the real ones.
fs::path assetsWithInput() {
    const fs::path root = scratchFolder("scene_loader");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sourceAssets(), ec))
        fs::create_symlink(entry.path(), root / entry.path().filename(), ec);
    return root;
}

}  // namespace

// The input as a scene file, then as a prefab file, built with every type the game registers.
void sceneLoader(std::string_view input) {
    static const fs::path root = [] {
        engine::registerEngineTypes();
        game::registerGameTypes();
        return assetsWithInput();
    }();
    BorrowedAssetsRoot assets(root);
    writeFile(root / kInput, input);
    engine::clearSceneFileCache();  // the same path holds a new text every time

    (void)engine::loadSceneFile(kInput, "FuzzScene");
    engine::Scene scene("FuzzPrefab");
    (void)engine::instantiatePrefab(kInput, scene);
}

}  // namespace fuzz
