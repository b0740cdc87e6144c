#pragma once
// The assets folder and files inside it, addressed by relative paths such as "prefabs/runner.json".
#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace engine {

class Assets {
public:
    // Where the assets live, found from the running executable's real folder: the install tree
    // (../share/tidesprint/assets), else beside it (the build tree), else TIDESPRINT_ASSETS.
    // Until then TIDESPRINT_ASSETS or ./assets; tests and tools may set it outright.
    static const std::filesystem::path& root();
    static void setRoot(std::filesystem::path root);
    static bool locate(const std::filesystem::path& executable);  // finds the root from the exe

    // A path inside the assets folder; one that would leave it is refused.
    static tl::expected<std::filesystem::path, std::string> resolve(std::string_view relative);
    // The asset path of `relative` inside the asset folder `folder` ("resources"), for paths built
    // from data; one that would leave that folder is refused.
    static tl::expected<std::string, std::string> pathIn(std::string_view folder, std::string_view relative);
    static tl::expected<std::string, std::string> readText(std::string_view relative);
    static bool exists(std::string_view relative);
};

}  // namespace engine
