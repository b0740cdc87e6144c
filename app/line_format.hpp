#pragma once
// One printf-style line of the tables the tools print.
#include <cstdio>
#include <string>

namespace app {

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}

}  // namespace app
