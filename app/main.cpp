// tidesprint: the game, and the commands players and testers use beside it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/analytics_command.hpp"
#include "app/application.hpp"
#include "app/options.hpp"
#include "app/save_command.hpp"
#include "app/validate_levels.hpp"
#include "sdk/analytics/analytics.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
    const int code = app::Application(*options, argv[0]).run();
    sdk::Analytics::instance().flush();  // the queue's last events, before the process ends
    return code;
}
