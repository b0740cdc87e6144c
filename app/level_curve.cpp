/*
 * Turns measured level rows into a list of broken balance rules and into a printable table. The
 * rules come in three scopes: a row on its own, a row against the one before it, and the later
 * levels taken together. Nothing here sorts the rows, so the caller must pass them in level order.
 * Both functions only read the rows and share no state.
 */
#include "app/level_curve.hpp"

#include "app/line_format.hpp"

namespace app {

// The name must match exactly; any other coast gets 0, which switches the casual rule off, since
// no win count falls below zero.
int casualWinsOfFive(const std::string& coast) {
    if (coast == "beach") return 4;
    if (coast == "harbour") return 3;
    if (coast == "reef") return 1;
    return 0;
}

std::vector<std::string> curveProblems(const std::vector<LevelBalance>& rows) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelBalance& row = rows[i];
        if (row.perfectClean < row.seeds)
            problems.push_back(
                format("level %d: the perfect bot died or did not finish in %d of %d races",
                       row.level, row.seeds - row.perfectClean, row.seeds));
        // The lead is judged only when every race was won, so a lost race gives one message here
        // instead of two.
        if (row.perfectWins < row.seeds)
            problems.push_back(
                format("level %d: the perfect bot won %d of %d races; it must win every race",
                       row.level, row.perfectWins, row.seeds));
        else if (row.perfectLead < kPerfectLead)
            problems.push_back(format(
                "level %d: the perfect bot won by %.2f s at least; PERFECT must win by %.1f s",
                row.level, row.perfectLead, kPerfectLead));
        // Of five races, as a rate, so a level raced with other seeds is held to the same share.
        const int ofFive = casualWinsOfFive(row.coast);
        // Cross-multiplying keeps the share in whole numbers. In the harbour (3 of 5) with 7 seeds
        // the bar is 21: 4 wins give 20 and fail, 5 give 25 and pass.
        if (row.casualWins * 5 < ofFive * row.seeds)
            problems.push_back(format(
                "level %d: the casual bot won %d of %d races; mostly-GOOD play must win %d of 5 "
                "on the %s",
                row.level, row.casualWins, row.seeds, ofFive, row.coast.c_str()));
        if (row.level <= kGoodWinsThrough && row.goodWins < row.seeds)
            problems.push_back(format(
                "level %d: the good bot won %d of %d races; all-GOOD play must win levels 1 to %d",
                row.level, row.goodWins, row.seeds, kGoodWinsThrough));
        // The rules from here on need a previous row, so the first row stops after its own checks.
        if (i == 0) continue;
        const LevelBalance& before = rows[i - 1];
        // Compared before the coast test below, so the reward may not drop even where a new coast
        // begins. An equal reward passes.
        if (row.winReward < before.winReward)
            problems.push_back(format("level %d: a win pays %d coins, less than level %d (%d)",
                                      row.level, row.winReward, before.level, before.winReward));
        // A new coast may open with shorter, easier levels again.
        if (row.coast != before.coast) continue;
        if (row.perfectTime < before.perfectTime)
            problems.push_back(format(
                "level %d: the perfect bot finishes in %.1f s, sooner than on level %d (%.1f s)",
                row.level, row.perfectTime, before.level, before.perfectTime));
    }
    int later = 0, slipped = 0;
    for (const LevelBalance& row : rows)
        if (row.level >= kRivalSlipsFrom) ++later, slipped += row.aiDeaths > 0;
    // A level counts once however often its rivals died. Of 5 later levels, 2 with slips fail (4 <
    // 5) and 3 pass. A set that ends before kRivalSlipsFrom is not judged.
    if (later > 0 && slipped * 2 < later)
        problems.push_back(format(
            "levels %d on: the rivals slipped on %d of %d levels; they must on half of them at "
            "least",
            kRivalSlipsFrom, slipped, later));
    return problems;
}

std::string balanceTable(const std::vector<LevelBalance>& rows) {
    std::string out = format("%-6s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %s\n",
                             "level", "coast", "perfect", "perfect", "perfect", "good", "good",
                             "good", "casual", "casual", "bad bot", "rival", "win");
    out += format("%-6s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %-8s %s\n", "", "",
                  "time s", "wins", "lead s", "time s", "wins", "lead s", "wins", "lead s",
                  "deaths", "deaths", "coins");
    for (const LevelBalance& r : rows) {
        // Joined into text first, so that "4/5" is padded as a single column; the widths below
        // must stay equal to those of both heading lines.
        const std::string perfectWins = format("%d/%d", r.perfectWins, r.seeds);
        const std::string goodWins = format("%d/%d", r.goodWins, r.seeds);
        const std::string casualWins = format("%d/%d", r.casualWins, r.seeds);
        out += format("%-6d %-8s %-8.1f %-8s %-8.2f %-8.1f %-8s %-8.2f %-8s %-8.2f %-8d %-8d %d\n",
                      r.level, r.coast.c_str(), r.perfectTime, perfectWins.c_str(), r.perfectLead,
                      r.goodTime, goodWins.c_str(), r.goodLead, casualWins.c_str(), r.casualLead,
                      r.badDeaths, r.aiDeaths, r.winReward);
    }
    return out;
}

}  // namespace app
