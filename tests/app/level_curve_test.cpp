// validate-levels' rules for the level curve, on small tables of measured levels.
#include "app/level_curve.hpp"

#include <gtest/gtest.h>

namespace {

using app::LevelBalance;

// A beach level raced five times that every bot wins cleanly, PERFECT by 1.5 s, finishing in
// `time` seconds, with one slip of a rival.
LevelBalance won(int level, double time, int reward) {
    LevelBalance row;
    row.level = level;
    row.coast = "beach";
    row.seeds = 5;
    row.perfectWins = row.perfectClean = row.goodWins = row.casualWins = 5;
    row.perfectTime = time;
    row.goodTime = time + 0.5;
    row.perfectLead = 1.5;
    row.casualLead = 0.4;
    row.aiDeaths = 1;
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
    for (int i = 8; i <= 10; ++i) rising[i - 1].goodWins = 0;  // all-GOOD is no longer enough
    rising[8].casualWins = 4;                                  // mostly-GOOD still mostly is
    for (int i = 5; i <= 7; ++i) rising[i - 1].aiDeaths = 0;   // 3 of 6 levels: half slip
    EXPECT_EQ(joined(app::curveProblems(rising)), "");

    struct Case {
        const char* what;
        void (*breakIt)(std::vector<LevelBalance>&);
        const char* problem;  // the one line expected
    };
    const Case cases[] = {
        {"a shorter level after a longer one", [](auto& rows) { rows[4].perfectTime = 19.0; },
         "level 5: the perfect bot finishes in 19.0 s, sooner than on level 4 (20.0 s)\n"},
        {"good play loses an early level", [](auto& rows) { rows[5].goodWins = 4; },
         "level 6: the good bot won 4 of 5 races; all-GOOD play must win levels 1 to 7\n"},
        {"mostly-good play loses a beach level too often",
         [](auto& rows) { rows[9].casualWins = 3; },
         "level 10: the casual bot won 3 of 5 races; mostly-GOOD play must win 4 of 5 on the "
         "beach\n"},
        {"the perfect bot loses", [](auto& rows) { rows[9].perfectWins = 4; },
         "level 10: the perfect bot won 4 of 5 races; it must win every race\n"},
        {"the perfect bot wins by a hair", [](auto& rows) { rows[1].perfectLead = 0.3; },
         "level 2: the perfect bot won by 0.30 s at least; PERFECT must win by 1.0 s\n"},
        {"the perfect bot dies", [](auto& rows) { rows[2].perfectClean = 3; },
         "level 3: the perfect bot died or did not finish in 2 of 5 races\n"},
        {"a later level pays less", [](auto& rows) { rows[3].winReward = 150; },
         "level 4: a win pays 150 coins, less than level 3 (160)\n"},
        {"rivals that never slip", [](auto& rows) { rows[7].aiDeaths = 0; },
         "levels 5 on: the rivals slipped on 2 of 6 levels; they must on half of them at least\n"},
    };
    for (const Case& c : cases) {
        std::vector<LevelBalance> rows = rising;
        c.breakIt(rows);
        EXPECT_EQ(joined(app::curveProblems(rows)), c.problem) << c.what;
    }
}

// A new coast starts a curve of its own: its first level may be shorter than the last level of
// the coast before, but within the coast the finish time rises again; and each coast asks its
// own share of wins of mostly-GOOD play.
TEST(LevelCurve, EachCoastRisesOnItsOwnAndAsksItsOwnShareOfWins) {
    std::vector<LevelBalance> rows = {won(9, 40, 260), won(10, 48, 300), won(11, 28, 320),
                                      won(12, 31, 340), won(21, 45, 520)};
    for (auto& row : rows) {
        row.coast = row.level <= 10 ? "beach" : row.level <= 20 ? "harbour" : "reef";
        row.goodWins = 0;
    }
    rows[2].casualWins = 3;
    rows[4].casualWins = 1;
    EXPECT_EQ(joined(app::curveProblems(rows)), "");

    rows[3].perfectTime = 27;
    rows[3].casualWins = 2;
    rows[4].casualWins = 0;
    rows[2].winReward = 290;  // the reward rises across coasts all the same
    EXPECT_EQ(joined(app::curveProblems(rows)),
              "level 11: a win pays 290 coins, less than level 10 (300)\n"
              "level 12: the casual bot won 2 of 5 races; mostly-GOOD play must win 3 of 5 on "
              "the harbour\n"
              "level 12: the perfect bot finishes in 27.0 s, sooner than on level 11 (28.0 s)\n"
              "level 21: the casual bot won 0 of 5 races; mostly-GOOD play must win 1 of 5 on "
              "the reef\n");
}

TEST(LevelCurve, WinSharesHoldAsRatesWhenTheSeedsDiffer) {
    std::vector<LevelBalance> rows = {won(8, 40, 240)};
    rows[0].seeds = rows[0].perfectWins = rows[0].perfectClean = 10;
    rows[0].casualWins = 8;  // eight of ten is four of five
    EXPECT_EQ(joined(app::curveProblems(rows)), "");
    rows[0].casualWins = 7;
    EXPECT_EQ(joined(app::curveProblems(rows)),
              "level 8: the casual bot won 7 of 10 races; mostly-GOOD play must win 4 of 5 on "
              "the beach\n");
}

}  // namespace
