#pragma once
// Text from outside put in a log line: control characters shown, so it cannot forge lines.
#include <string>
#include <string_view>

namespace engine {

// "\n", "\r", "\t" and backslash as their escapes, other control bytes as "\xNN".
std::string escapeForLog(std::string_view text);

}  // namespace engine
