#pragma once
// The game process: engine systems, the first scene and the frame loop, windowed or headless.
#include <filesystem>

#include "app/options.hpp"

namespace app {

class Application {
public:
    Application(Options options, std::filesystem::path executable);
    int run();  // exit code

private:
    Options options_;
    std::filesystem::path executable_;
};

}  // namespace app
