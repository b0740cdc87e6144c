#pragma once
// `tidesprint analytics [--data-dir DIR]`: the analytics events, oldest first, then the user
// properties, as the game wrote them to the data folder.
#include <iosfwd>
#include <string>
#include <vector>

// args are the words after the program name (a leading "analytics" is skipped); returns the exit
// code: 0 printed, 1 the database is missing or unreadable, 2 usage.
int runAnalyticsCommand(const std::vector<std::string>& args);
int runAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
