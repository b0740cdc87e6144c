// tidesprint: the game, and the commands players and testers use beside it.
// <SDL.h> brings SDL's entry point: on the platforms that need one (Windows, phones) this main
// becomes SDL_main and SDL's own start-up calls it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/analytics_command.hpp"
#include "app/application.hpp"
#include "app/log_level.hpp"
#include "app/options.hpp"
#include "app/save_command.hpp"
#include "app/validate_levels.hpp"
#include "engine/core/log.hpp"
#include "sdk/analytics/analytics.hpp"

namespace {

// The level for every command from the environment; the game's own options may change it later.
void setLogLevel(bool verbose, bool quiet) {
    auto level = app::chooseLogLevel(verbose, quiet, std::getenv(app::kLogEnvVar));
    engine::log::setLevel(level.value_or(engine::LogLevel::Info));
    if (!level) engine::log::warning(level.error());
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    setLogLevel(false, false);
    if (!args.empty() && args[0] == "save") return runSaveCommand(args);
    if (!args.empty() && args[0] == "analytics") return runAnalyticsCommand(args);
    if (!args.empty() && args[0] == "validate-levels") return app::runValidateLevels(args);
    auto options = app::parseOptions(args);
    if (!options) {
        std::fprintf(stderr, "tidesprint: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tidesprint %s\n", TIDESPRINT_VERSION);
        return 0;
    }
    if (options->verbose || options->quiet) setLogLevel(options->verbose, options->quiet);
    const int code = app::Application(*options, argc > 0 ? argv[0] : "tidesprint").run();
    sdk::Analytics::instance().flush();  // the queue's last events, before the process ends
    engine::log::closeFile();
    return code;
}
