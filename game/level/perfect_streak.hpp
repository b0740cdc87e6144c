#pragma once
// Consecutive PERFECT grades of the human runner: what the grade text shows ("PERFECT! x3" from
// the second one on) and when the run has earned its burst (every third in a row).
#include <string>

namespace game {

class PerfectStreak {
public:
    static constexpr int kBurstEvery = 3;  // perfects in a row that earn a burst

    std::string graded(const std::string& grade);  // counts a grade; returns the text to show
    void reset() { count_ = 0; }                   // a new race, or the runner went down
    int count() const { return count_; }
    bool burst() const { return count_ > 0 && count_ % kBurstEvery == 0; }  // the last earned it

private:
    int count_ = 0;
};

}  // namespace game
