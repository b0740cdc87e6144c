/*
 * Holds measured level results to the balance rules and lays them out as a table. curveProblems
 * checks each row alone, then against the row before it, so rows must come in level order. One row
 * can yield several lines, and an empty result means no rule was broken.
 */
#include "app/level_curve.hpp"

#include "app/line_format.hpp"

namespace app {

// Win rates are compared by cross-multiplying, which needs no division: 4 of 5 after 7 of 10
// compares 40 with 35 and is reported as a rise.
std::vector<std::string> curveProblems(const std::vector<LevelBalance>& rows) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelBalance& row = rows[i];
        // Counted apart from wins, since a race finished without dying can still be lost; 3 clean
        // races of 5 are reported as 2 of 5.
        if (row.perfectClean < row.seeds)
            problems.push_back(
                format("level %d: the perfect bot died or did not finish in %d of %d races",
                       row.level, row.seeds - row.perfectClean, row.seeds));
        if (row.perfectWins < row.seeds)
            problems.push_back(
                format("level %d: the perfect bot won %d of %d races; it must win every race",
                       row.level, row.perfectWins, row.seeds));
        if (row.level <= kGoodWinsThrough && row.goodWins < row.seeds)
            problems.push_back(format(
                "level %d: the good bot won %d of %d races; all-GOOD play must win levels 1 to %d",
                row.level, row.goodWins, row.seeds, kGoodWinsThrough));
        // The first row has no predecessor, and i - 1 would wrap round.
        if (i == 0) continue;
        const LevelBalance& before = rows[i - 1];
        // Comes before the coast check, so rewards may not fall even where a new coast begins;
        // equal rewards pass.
        if (row.winReward < before.winReward)
            problems.push_back(format("level %d: a win pays %d coins, less than level %d (%d)",
                                      row.level, row.winReward, before.level, before.winReward));
        // A new coast may open with shorter, easier levels again.
        if (row.coast != before.coast) continue;
        if (row.perfectTime < before.perfectTime)
            problems.push_back(format(
                "level %d: the perfect bot finishes in %.1f s, sooner than on level %d (%.1f s)",
                row.level, row.perfectTime, before.level, before.perfectTime));
        // Rates, not counts, so a level raced with fewer seeds compares fairly.
        if (row.goodWins * before.seeds > before.goodWins * row.seeds)
            problems.push_back(format(
                "level %d: the good bot wins %d of %d races, more often than on level %d (%d of "
                "%d)",
                row.level, row.goodWins, row.seeds, before.level, before.goodWins, before.seeds));
    }
    return problems;
}

std::string balanceTable(const std::vector<LevelBalance>& rows) {
    std::string out =
        format("%-6s %-8s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %s\n", "level", "coast",
               "perfect", "perfect", "perfect", "good", "good", "good", "bad bot", "AI", "win");
    out += format("%-6s %-8s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %s\n", "", "", "time s",
                  "wins", "lead s", "time s", "wins", "lead s", "deaths", "deaths", "coins");
    for (const LevelBalance& r : rows) {
        // Joined into one text first, so that "4/5" is padded as a single column.
        const std::string perfectWins = format("%d/%d", r.perfectWins, r.seeds);
        const std::string goodWins = format("%d/%d", r.goodWins, r.seeds);
        // These widths must match both heading lines above, or the columns drift apart.
        out +=
            format("%-6d %-8s %-9.1f %-9s %-9.2f %-9.1f %-9s %-9.2f %-9d %-9d %d\n", r.level,
                   r.coast.c_str(), r.perfectTime, perfectWins.c_str(), r.perfectLead, r.goodTime,
                   goodWins.c_str(), r.goodLead, r.badDeaths, r.aiDeaths, r.winReward);
    }
    return out;
}

}  // namespace app
