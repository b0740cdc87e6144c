#pragma once
// The coin economy over the planned level count: what a player who wins every level once and
// claims each day's reward has earned by each level, and when every runner, then every event,
// is within reach. Levels past the table are projected from its last win reward.
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace app {

// The plan the prices are held to, from "config/economy.json".
struct EconomyPlan {
    int plannedLevels = 30;  // levels the game is priced for
    int rewardStep = 20;     // a projected level pays this much more than the one before it
    int levelsPerDay = 3;    // levels a player wins per daily claim
    int runnersBy = 20;      // every runner affordable by about this level
    int eventsBy = 30;       // every event too, by this level
    int slack = 2;           // "about": this many levels either side of runnersBy

    static tl::expected<EconomyPlan, std::string> parse(std::string_view text,
                                                        std::string_view fileName);
    static constexpr const char* kAsset = "config/economy.json";
};

struct EconomyInput {
    std::vector<int> winRewards;    // the level table's win rewards, in order
    std::vector<int> dailyCoins;    // the daily calendar's coin rewards, day 1 first; it repeats
    std::vector<int> runnerPrices;  // every runner's price; free ones are 0
    std::vector<int> eventPrices;   // every event's price; a free first event is 0
};

struct EconomyRow {
    int level = 0;           // counted from 1
    int winReward = 0;       // coins for its win
    bool projected = false;  // past the level table
    long long wins = 0;      // coins from wins to date
    long long daily = 0;     // coins from daily claims to date
    int runners = 0;         // runners owned by now, free ones too; bought cheapest first
    int events = 0;          // events owned by now, free ones too; after every runner, in order
};

struct Economy {
    std::vector<EconomyRow> rows;
    int runnersAt = 0;  // first level by which every runner is bought; 0 never
    int eventsAt = 0;   // the same for every event as well
};

Economy planEconomy(const EconomyInput& input, const EconomyPlan& plan);
std::vector<std::string> economyProblems(const Economy& economy, const EconomyPlan& plan);
std::string economyTable(const Economy& economy, const EconomyPlan& plan);

}  // namespace app
