#pragma once
// The assets folder and files inside it, addressed by relative paths such as "prefabs/runner.json".
// Every asset is read through open() (an SDL_RWops), so the same loaders read from a folder, an
// Android package or a browser's preloaded files.
#include <SDL_rwops.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace engine {

struct RWopsCloser {
    void operator()(SDL_RWops* stream) const {
        if (stream) SDL_RWclose(stream);
    }
};
// An open asset; closed when dropped. release() it to hand it to a loader that frees it.
using AssetStream = std::unique_ptr<SDL_RWops, RWopsCloser>;

// Why an asset could not be opened. The message names the asset path and the file.
struct AssetError {
    enum class Kind { Refused, Missing, Unreadable };
    Kind kind;
    std::string message;
};

class Assets {
public:
    // Where the assets live, found from the running executable's real folder: the install tree
    // (../share/tidesprint/assets), else beside it (the build tree), else TIDESPRINT_ASSETS.
    // Until then TIDESPRINT_ASSETS or ./assets; tests and tools may set it outright.
    static const std::filesystem::path& root();
    static void setRoot(std::filesystem::path root);
    static bool locate(const std::filesystem::path& executable);  // finds the root from the exe

    // The name of a file inside the assets folder (a cache key); one that would leave it is
    // refused. Only a name: read the file through open().
    static tl::expected<std::filesystem::path, std::string> resolve(std::string_view relative);
    // The asset path of `relative` inside the asset folder `folder` ("resources"), for paths built
    // from data; one that would leave that folder is refused.
    static tl::expected<std::string, std::string> pathIn(std::string_view folder,
                                                         std::string_view relative);

    // The asset opened for reading. Refused when its path, or a link on the way, leaves the folder.
    static tl::expected<AssetStream, AssetError> open(std::string_view relative);
    static tl::expected<std::vector<unsigned char>, std::string> readBytes(
        std::string_view relative);
    static tl::expected<std::string, std::string> readText(std::string_view relative);
    static bool exists(std::string_view relative);  // a readable file inside the folder
};

}  // namespace engine
