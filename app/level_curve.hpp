#pragma once
// The balance of the level set, as validate-levels measures it: one row per level, and the
// rules that make it a curve rising level by level along each coast.
#include <string>
#include <vector>

namespace app {

struct LevelBalance {
    int level = 0;             // counted from 1
    std::string coast;         // the coast the level lies on; a new coast starts a new curve
    int seeds = 0;             // races per bot
    int perfectWins = 0;       // races the perfect bot won
    int perfectClean = 0;      // races the perfect bot finished without dying
    int goodWins = 0;          // races the good bot won
    int casualWins = 0;        // races the casual bot (mostly GOOD) won
    double perfectTime = 0.0;  // mean race seconds of the perfect bot
    double goodTime = 0.0;     // mean race seconds of the good bot
    double perfectLead = 0.0;  // the perfect bot's smallest lead over the first AI runner, seconds
    double goodLead = 0.0;     // the same for the good bot; negative when an AI runner was ahead
    double casualLead = 0.0;   // the same for the casual bot
    int badDeaths = 0;         // deaths of the bad bot, which fails each action once
    int aiDeaths = 0;          // deaths of the AI runners in the casual bot's races
    int winReward = 0;         // coins for a win
};

// A player who lands every move GOOD wins at least this many of the first levels.
constexpr int kGoodWinsThrough = 7;
// PERFECT play wins every race by at least this many seconds.
constexpr double kPerfectLead = 1.0;
// The rivals slip (crash or fall in) at least once in the casual bot's races on at least half
// the levels from this one on.
constexpr int kRivalSlipsFrom = 5;

// Of five races, how many a mostly-GOOD player wins at least on a level of the coast: most on
// the beach, many in the harbour, some on the reef. 0 for a coast with no such goal.
int casualWinsOfFive(const std::string& coast);

// Every rule the rows break, each a line naming the level: the perfect bot wins every race
// without dying, by kPerfectLead at least; the casual bot wins its coast's share of the races;
// the good bot wins every race of the first levels; the win reward never falls from one level
// to the next; within a coast the perfect bot's finish time never falls; and the rivals slip on
// enough of the later levels.
std::vector<std::string> curveProblems(const std::vector<LevelBalance>& rows);

std::string balanceTable(
    const std::vector<LevelBalance>& rows);  // the table validate-levels prints

}  // namespace app
