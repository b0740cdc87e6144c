#pragma once
// One reward of a calendar: what the player gets.
#include <string>

namespace sdk {

struct Reward {
    int reward = 0;      // amount given
    std::string unit;    // label of what is given, e.g. "Coins"
    std::string sprite;  // resource path of its picture; may be empty
};

}  // namespace sdk
