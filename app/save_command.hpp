#pragma once
// `tidesprint save show|verify|reset [--data-dir DIR]`: the save file for players and testers.
#include <iosfwd>
#include <string>
#include <vector>

// args are the words after the program name (a leading "save" is skipped); returns the exit
// code: 0 done, 1 failed (verify: digest does not match), 2 usage.
int runSaveCommand(const std::vector<std::string>& args);
int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
