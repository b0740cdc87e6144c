/*
 * Plays out a player's earnings level by level to find when the prices come within reach.
 * EconomyPlan::parse checks the targets, planEconomy combines them with the reward and price lists
 * into rows and two milestone levels, and economyProblems and economyTable judge and print that
 * result. Purchases are worked out afresh for each row from all coins earned to date; only the win
 * total and the last reward carry over between levels.
 */
#include "app/economy.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <tuple>

#include "app/line_format.hpp"

namespace app {
namespace {

// How many of `prices`, taken in order, `coins` pays for.
int bought(const std::vector<int>& prices, long long& coins) {
    // Stops at the first price out of reach, even if a later one is cheaper, and leaves the change
    // in coins: prices 0, 100, 300 with 250 coins give 2 and leave 150.
    int count = 0;
    for (int price : prices) {
        if (coins < price) break;
        coins -= price;
        ++count;
    }
    return count;
}

}  // namespace

tl::expected<EconomyPlan, std::string> EconomyPlan::parse(std::string_view text,
                                                          std::string_view fileName) {
    const std::string file(fileName);
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // the next check catches both.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return tl::unexpected(file + ": expected a JSON object");
    EconomyPlan plan;
    // Ties each JSON name to the field it fills and its least value; levelsPerDay must be at least
    // 1 because planEconomy divides by it.
    for (auto [name, field, least] : {std::tuple{"plannedLevels", &EconomyPlan::plannedLevels, 1},
                                      std::tuple{"rewardStep", &EconomyPlan::rewardStep, 0},
                                      std::tuple{"levelsPerDay", &EconomyPlan::levelsPerDay, 1},
                                      std::tuple{"runnersBy", &EconomyPlan::runnersBy, 1},
                                      std::tuple{"eventsBy", &EconomyPlan::eventsBy, 1},
                                      std::tuple{"slack", &EconomyPlan::slack, 0}}) {
        auto it = json.find(name);
        if (it == json.end()) return tl::unexpected(file + ": missing member '" + name + "'");
        // Compared as long long, so 5000000000 is refused instead of being cut down to an int.
        if (!it->is_number_integer() || it->get<long long>() < least ||
            it->get<long long>() > 100000)
            return tl::unexpected(file + ", " + name + ": expected a whole number from " +
                                  std::to_string(least) + " to 100000");
        plan.*field = it->get<int>();
    }
    if (plan.runnersBy > plan.plannedLevels || plan.eventsBy > plan.plannedLevels)
        return tl::unexpected(file + ": runnersBy and eventsBy must lie within plannedLevels");
    return plan;
}

Economy planEconomy(const EconomyInput& input, const EconomyPlan& plan) {
    std::vector<int> runners = input.runnerPrices;
    // Cheapest first, so that bought() counts as many runners as the coins allow; event prices
    // keep the order given.
    std::sort(runners.begin(), runners.end());
    const long long allRunners = std::accumulate(runners.begin(), runners.end(), 0LL);
    const long long allEvents =
        std::accumulate(input.eventPrices.begin(), input.eventPrices.end(), 0LL);

    Economy economy;
    // A table longer than the plan still gets all its rows: 30 planned levels and 35 rewards make
    // 35 rows.
    const int levels = std::max(plan.plannedLevels, static_cast<int>(input.winRewards.size()));
    long long wins = 0;
    int reward = 0;
    for (int i = 0; i < levels; ++i) {
        EconomyRow row;
        row.level = i + 1;
        row.projected = i >= static_cast<int>(input.winRewards.size());
        // Projected rewards build on the previous level's: a last table reward of 100 with a step
        // of 20 gives 120, then 140.
        reward = row.projected ? reward + plan.rewardStep : input.winRewards[i];
        row.winReward = reward;
        wins += reward;
        row.wins = wins;
        // A claim on the first day, then one a day while the player wins levelsPerDay a day.
        const int days = i / plan.levelsPerDay + 1;
        // Adds up the claims from day 1 again, wrapping round the calendar. At 3 levels a day,
        // level 4 (i = 3) has 2 claims. The empty check also keeps the remainder from dividing by
        // zero.
        for (int d = 0; d < days && !input.dailyCoins.empty(); ++d)
            row.daily += input.dailyCoins[d % input.dailyCoins.size()];
        long long coins = row.wins + row.daily;
        row.runners = bought(runners, coins);
        // bought() has already taken the runners' cost out of coins, so events get only what is
        // left, and nothing until the last runner is owned.
        if (row.runners == static_cast<int>(runners.size()))
            row.events = bought(input.eventPrices, coins);
        // Levels count from 1, so 0 can mean "not reached yet" and only the first level to cover
        // the total is stored.
        if (!economy.runnersAt && row.wins + row.daily >= allRunners) economy.runnersAt = row.level;
        if (!economy.eventsAt && row.wins + row.daily >= allRunners + allEvents)
            economy.eventsAt = row.level;
        economy.rows.push_back(row);
    }
    return economy;
}

std::vector<std::string> economyProblems(const Economy& economy, const EconomyPlan& plan) {
    std::vector<std::string> problems;
    const int low = plan.runnersBy - plan.slack, high = plan.runnersBy + plan.slack;
    if (!economy.runnersAt)
        problems.push_back(format("economy: every runner is still out of reach after level %d",
                                  static_cast<int>(economy.rows.size())));
    else if (economy.runnersAt < low || economy.runnersAt > high)
        problems.push_back(
            format("economy: every runner is bought by level %d; the plan is level %d to %d",
                   economy.runnersAt, low, high));
    // Slack applies only below eventsBy: with 30 and a slack of 2, levels 28 to 30 pass, while 31
    // or never is reported here.
    if (!economy.eventsAt || economy.eventsAt > plan.eventsBy)
        problems.push_back(format("economy: every event is not bought by level %d", plan.eventsBy));
    else if (economy.eventsAt < plan.eventsBy - plan.slack)
        problems.push_back(
            format("economy: every event is bought by level %d, long before level %d",
                   economy.eventsAt, plan.eventsBy));
    return problems;
}

std::string economyTable(const Economy& economy, const EconomyPlan& plan) {
    std::string out = format(
        "economy: wins every level once, claims a daily reward every %d levels; "
        "~ marks a level past the table, paying %d more than the one before\n",
        plan.levelsPerDay, plan.rewardStep);
    out += format("%-6s %-9s %-10s %-10s %-10s %-8s %s\n", "level", "win", "wins", "daily", "coins",
                  "runners", "events");
    // The mark is joined to the level number before padding, so "31~" still fits its column.
    for (const EconomyRow& r : economy.rows)
        out += format("%-6s %-9d %-10lld %-10lld %-10lld %-8d %d\n",
                      (std::to_string(r.level) + (r.projected ? "~" : "")).c_str(), r.winReward,
                      r.wins, r.daily, r.wins + r.daily, r.runners, r.events);
    out += format(
        "every runner bought by level %d (plan: about %d), every event by level %d (plan: %d)\n",
        economy.runnersAt, plan.runnersBy, economy.eventsAt, plan.eventsBy);
    return out;
}

}  // namespace app
