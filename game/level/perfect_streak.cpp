/*
 * Counts consecutive grades that exactly match "PERFECT!"; any other text sets the count to 0.
 */
#include "game/level/perfect_streak.hpp"

namespace game {

std::string PerfectStreak::graded(const std::string& grade) {
    if (grade != "PERFECT!") {
        count_ = 0;
        return grade;
    }
    ++count_;
    return count_ < 2 ? grade : grade + " x" + std::to_string(count_);
}

}  // namespace game
