/*
 * Feeds a run of grades through one PerfectStreak and checks the text each gives back and whether
 * it bursts. The streak carries over from row to row, so the rows only hold in this order, and
 * burst() is read after graded() because it answers for the latest grade.
 */
#include "game/level/perfect_streak.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(PerfectStreak, CountsPerfectsInARowAndBurstsOnEveryThird) {
    struct Case {
        std::string grade, shown;
        bool burst;
    };
    const std::vector<Case> cases{{"PERFECT!", "PERFECT!", false},
                                  {"PERFECT!", "PERFECT! x2", false},
                                  {"PERFECT!", "PERFECT! x3", true},
                                  {"PERFECT!", "PERFECT! x4", false},
                                  {"GOOD!", "GOOD!", false},
                                  {"PERFECT!", "PERFECT!", false},
                                  {"BAD!", "BAD!", false},
                                  {"PERFECT!", "PERFECT!", false},
                                  {"PERFECT!", "PERFECT! x2", false},
                                  {"PERFECT!", "PERFECT! x3", true},
                                  {"PERFECT!", "PERFECT! x4", false},
                                  {"PERFECT!", "PERFECT! x5", false},
                                  {"PERFECT!", "PERFECT! x6", true}};
    PerfectStreak streak;
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(streak.graded(cases[i].grade), cases[i].shown) << "grade " << i;
        EXPECT_EQ(streak.burst(), cases[i].burst) << "grade " << i;
    }
    // The last row left the streak at six, so a plain "PERFECT!" here, not "PERFECT! x7", shows
    // that reset() forgot it.
    streak.reset();
    EXPECT_EQ(streak.graded("PERFECT!"), "PERFECT!");
}

}  // namespace
}  // namespace game
