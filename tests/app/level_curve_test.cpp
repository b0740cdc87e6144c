// validate-levels' rules for the level curve, on small tables of measured levels.
#include "app/level_curve.hpp"

#include <gtest/gtest.h>

namespace {

using app::LevelBalance;

// A level raced five times that both bots win cleanly, finishing in `time` seconds.
LevelBalance won(int level, double time, int reward) {
    LevelBalance row;
    row.level = level;
    row.seeds = 5;
    row.perfectWins = row.perfectClean = row.goodWins = 5;
    row.perfectTime = time;
    row.goodTime = time + 0.5;
    row.winReward = reward;
    return row;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(LevelCurve, ARisingCurvePassesAndEachBreakIsNamedAtItsLevel) {
    std::vector<LevelBalance> rising;
    for (int i = 1; i <= 10; ++i) rising.push_back(won(i, 5.0 * i, 100 + 20 * i));
    for (int i = 8; i <= 10; ++i) rising[i - 1].goodWins = 0;  // good play is no longer enough
    EXPECT_EQ(joined(app::curveProblems(rising)), "");

    struct Case {
        const char* what;
        void (*breakIt)(std::vector<LevelBalance>&);
        const char* problem;  // the one line expected
    };
    const Case cases[] = {
        {"a shorter level after a longer one", [](auto& rows) { rows[4].perfectTime = 19.0; },
         "level 5: the perfect bot finishes in 19.0 s, sooner than on level 4 (20.0 s)\n"},
        {"good play wins again after losing", [](auto& rows) { rows[8].goodWins = 2; },
         "level 9: the good bot wins 2 of 5 races, more often than on level 8 (0 of 5)\n"},
        {"good play loses an early level", [](auto& rows) { rows[5].goodWins = 4; },
         "level 6: the good bot won 4 of 5 races; all-GOOD play must win levels 1 to 7\n"
         "level 7: the good bot wins 5 of 5 races, more often than on level 6 (4 of 5)\n"},
        {"the perfect bot loses", [](auto& rows) { rows[9].perfectWins = 4; },
         "level 10: the perfect bot won 4 of 5 races; it must win every race\n"},
        {"the perfect bot dies", [](auto& rows) { rows[2].perfectClean = 3; },
         "level 3: the perfect bot died or did not finish in 2 of 5 races\n"},
        {"a later level pays less", [](auto& rows) { rows[3].winReward = 150; },
         "level 4: a win pays 150 coins, less than level 3 (160)\n"},
    };
    for (const Case& c : cases) {
        std::vector<LevelBalance> rows = rising;
        c.breakIt(rows);
        EXPECT_EQ(joined(app::curveProblems(rows)), c.problem) << c.what;
    }
}

// A new coast starts a curve of its own: its first level may be shorter and easier than the last
// level of the coast before, but within the coast the curve rises again.
TEST(LevelCurve, EachCoastRisesOnItsOwn) {
    std::vector<LevelBalance> rows = {won(9, 40, 260), won(10, 48, 300), won(11, 28, 320),
                                      won(12, 31, 340)};
    for (auto& row : rows) row.coast = row.level <= 10 ? "beach" : "harbour";
    rows[0].goodWins = rows[1].goodWins = 0;
    rows[2].goodWins = 3;
    rows[3].goodWins = 2;
    EXPECT_EQ(joined(app::curveProblems(rows)), "");

    rows[3].perfectTime = 27;
    rows[3].goodWins = 4;
    rows[2].winReward = 290;  // the reward rises across coasts all the same
    EXPECT_EQ(joined(app::curveProblems(rows)),
              "level 11: a win pays 290 coins, less than level 10 (300)\n"
              "level 12: the perfect bot finishes in 27.0 s, sooner than on level 11 (28.0 s)\n"
              "level 12: the good bot wins 4 of 5 races, more often than on level 11 (3 of 5)\n");
}

TEST(LevelCurve, WinRatesCompareAsRatesWhenTheSeedsDiffer) {
    std::vector<LevelBalance> rows = {won(8, 40, 240), won(9, 45, 260)};
    rows[0].seeds = rows[0].perfectWins = rows[0].perfectClean = 2;
    rows[0].goodWins = 1;  // one of two races
    rows[1].goodWins = 2;  // two of five: more races won, a lower rate
    EXPECT_EQ(joined(app::curveProblems(rows)), "");
    rows[1].goodWins = 3;  // three of five beats one of two
    EXPECT_EQ(joined(app::curveProblems(rows)),
              "level 9: the good bot wins 3 of 5 races, more often than on level 8 (1 of 2)\n");
}

}  // namespace
