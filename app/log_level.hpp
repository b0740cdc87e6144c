#pragma once
// How much the game logs: --verbose or --quiet on the command line, else TIDESPRINT_LOG.
#include <string>
#include <tl/expected.hpp>

#include "engine/core/log.hpp"

namespace app {

// --verbose is debug and --quiet is error; without either, `fromEnv` (TIDESPRINT_LOG: debug,
// info, warn or error; null or empty is info). A value naming no level is an error text.
tl::expected<engine::LogLevel, std::string> chooseLogLevel(bool verbose, bool quiet,
                                                           const char* fromEnv);

constexpr const char* kLogEnvVar = "TIDESPRINT_LOG";

}  // namespace app
