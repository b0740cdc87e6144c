/*
 * Tests its sources in order of rank and returns at the first that decides, so a bad environment
 * value goes unnoticed when a flag is given.
 */
#include "app/log_level.hpp"

#include "engine/core/log_escape.hpp"

namespace app {

tl::expected<engine::LogLevel, std::string> chooseLogLevel(bool verbose, bool quiet,
                                                           const char* fromEnv) {
    if (verbose) return engine::LogLevel::Debug;
    if (quiet) return engine::LogLevel::Error;
    // Null goes first: the second test reads a character.
    if (!fromEnv || !*fromEnv) return engine::LogLevel::Info;
    if (auto level = engine::log::levelFromName(fromEnv)) return *level;
    return tl::unexpected(std::string(kLogEnvVar) + "='" + engine::escapeForLog(fromEnv) +
                          "' is not debug, info, warn or error; logging at info");
}

}  // namespace app
