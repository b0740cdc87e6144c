/*
 * Reads the arguments, points the data folder at the chosen directory, then loads the events and
 * the user properties and prints both as text. The folder choice and the look-only mode are static
 * settings of DataFolder, so they are made before the reads, which take no path. Both reads finish
 * before the first line is printed, so a failed one leaves out empty and puts its error on err.
 */
#include "app/analytics_command.hpp"

#include <iostream>
#include <optional>
#include <string_view>

#include "app/command_args.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/analytics/analytics.hpp"

namespace {

constexpr std::string_view kUsage =
    "usage: tidesprint analytics [--data-dir DIR]\n"
    "  prints the analytics events, oldest first (time, session, event, parameter = value),\n"
    "  then the user properties\n";

}  // namespace

int runAnalyticsCommand(const std::vector<std::string>& args) {
    return runAnalyticsCommand(args, std::cout, std::cerr);
}

int runAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    std::optional<std::string> dataDir;
    // Starts at 1 for {"analytics", "--data-dir", "x"} and at 0 for {"--data-dir", "x"}; the empty
    // check guards args[0].
    size_t i = !args.empty() && args[0] == "analytics" ? 1 : 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string problem;
        // True with a non-empty problem is a malformed option; false is a word this command does
        // not know.
        if (app::takeDataDir(args, i, dataDir, problem)) {
            if (!problem.empty()) {
                err << problem << "\n" << kUsage;
                return 2;
            }
        } else {
            err << "unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (dataDir) engine::DataFolder::setOverride(*dataDir);
    engine::DataFolder::setLookOnly(true);  // only looks: no folder is made for it
    // The destructor ends look-only mode on each return below, failed reads included.
    struct Restore {
        ~Restore() { engine::DataFolder::setLookOnly(false); }
    } restore;

    const auto events = sdk::Analytics::readEvents();
    if (!events) {
        err << "analytics: " << events.error() << "\n";
        return 1;
    }
    const auto properties = sdk::Analytics::readUserProperties();
    if (!properties) {
        err << "analytics: " << properties.error() << "\n";
        return 1;
    }

    out << "events (" << events->size() << "):\n";
    for (const sdk::AnalyticsEvent& e : *events)
        out << "  " << e.time << "  " << e.sessionId << "  " << e.name << "  " << e.parameterName
            << " = " << e.value << "\n";
    out << "user properties (" << properties->size() << "):\n";
    for (const sdk::UserProperty& p : *properties)
        out << "  " << p.name << " = " << p.value << "  (" << p.time << ", " << p.sessionId
            << ")\n";
    return 0;
}
