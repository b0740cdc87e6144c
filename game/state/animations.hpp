#pragma once
// Animation state names played at the end of a race and in the character selection.
#include <string_view>

struct Animations {
    static constexpr std::string_view defeatAnim = "Defeat";      // the losing runners
    static constexpr std::string_view victoryAnim1 = "Victory1";  // one of the two winner states
    static constexpr std::string_view victoryAnim2 = "Victory2";  // the other winner state
    static constexpr std::string_view victoryAnim3 = "Victory3";  // character-selection idle
};
