#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;    // no window, no sound, fixed 1/60 s frames
    bool fullscreen = false;  // window covers the screen
    std::optional<std::pair<int, int>>
        windowSize;                       // client area, screen points; else fitted to the display
    std::optional<std::string> dataDir;   // persistent data folder
    std::optional<std::string> scene;     // first scene: a registered name or a scene file
    std::optional<uint64_t> seed;         // random seed
    std::optional<int64_t> frames;        // stop after this many frames
    std::optional<std::string> script;    // automation script
    std::optional<std::string> report;    // where the automation report goes
    std::optional<std::string> autoplay;  // perfect, good, casual, bad or random
    std::optional<std::string> screenshot;  // PNG of the last frame
    bool frameStats = false;                // print frame-time statistics at exit
    bool fixedStep = false;                 // every windowed frame is 1/60 s of game time
    bool verbose = false;                   // log debug lines too
    bool quiet = false;                     // log errors only
    bool help = false;
    bool version = false;
};

tl::expected<Options, std::string> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
