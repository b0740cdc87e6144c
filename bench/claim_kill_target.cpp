// The target of bench/claim_kills.sh: claims daily or timed rewards on a data folder as fast as
// it can, each write slowed down like a slow disk, until it is killed. `check` starts the reward
// panel once (which finishes a paid claim) and exits 0 when the coins in the save are exactly
// what the claims recorded in the preferences pay.
//   tidesprint_claim_target daily|timed run|check DATA_DIR
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/world.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "game/services/daily_rewards_interface.hpp"
#include "game/services/integration_daily_rewards.hpp"
#include "game/services/integration_timed_rewards.hpp"
#include "game/services/timed_gift.hpp"
#include "game/state/save_data.hpp"
#include "sdk/rewards/daily_rewards_service.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"

namespace {

using namespace std::chrono;
using TimePoint = system_clock::time_point;

constexpr int kDaily = 10;  // coins of every day
constexpr int kTimed = 1;   // coins of every timed reward
const TimePoint kBase = sys_days(year(2024) / January / 1) + hours(12);

TimePoint now;

// Claims recorded in the preferences, and the clock of the next one.
int recordedClaims(bool daily, TimePoint& next) {
    engine::Preferences& prefs = engine::Preferences::instance();
    if (daily) {
        const int date = prefs.getInt(sdk::DailyRewards::kLastDateKey, 0);
        if (date == 0) return next = kBase, 0;
        const sys_days day = year_month_day{year(date / 10000), month(unsigned(date / 100 % 100)),
                                            std::chrono::day(unsigned(date % 100))};
        next = day + days(1) + hours(12);
        return static_cast<int>((day + hours(12) - kBase) / days(1)) + 1;
    }
    const std::string last = prefs.getString(sdk::TimedRewards::kLastClaimKey);
    if (last.empty()) return next = kBase, 0;
    const TimePoint at{seconds(std::stoll(last))};
    next = at + minutes(60);
    return static_cast<int>((at - kBase) / minutes(60)) + 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const bool daily = std::string(argv[1]) == "daily";
    const bool run = std::string(argv[2]) == "run";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    engine::DataFolder::setOverride(argv[3]);
    engine::Preferences::instance().setFolder(argv[3]);
    std::mt19937 random(std::random_device{}());
    if (run)
        engine::setWriteFault([&](const std::filesystem::path&) {
            std::this_thread::sleep_for(microseconds(random() % 3000));
            return 0;
        });

    sdk::RewardsConfig config;
    config.days.assign(7, {kDaily, "Coins", ""});
    config.timedIntervalMinutes = 60;
    config.timedRewards = {{kTimed, "Coins", ""}};
    recordedClaims(daily, now);
    engine::World world;
    engine::GameObject& root = world.createObject("Rewards");
    root.setActive(false);
    sdk::DailyRewardsService* calendar = nullptr;
    game::TimedGift* gift = nullptr;
    auto clock = [] { return now; };
    if (daily) {
        calendar = &root.addComponent<sdk::DailyRewardsService>(clock);
        root.addComponent<game::DailyRewardsInterface>();
        root.addComponent<game::IntegrationDailyRewards>();
    } else {
        root.addComponent<sdk::TimedRewardsService>(clock);
        gift = &root.addComponent<game::TimedGift>();
        root.addComponent<game::IntegrationTimedRewards>();
    }
    root.setActive(true);  // loads the save and finishes a paid claim
    if (calendar) calendar->initialize(config);
    if (gift) root.getComponent<sdk::TimedRewardsService>()->initialize(config);
    world.frame(1 / 60.0f);

    if (!run) {
        TimePoint next;
        const int claims = recordedClaims(daily, next);
        const int expected = claims * (daily ? kDaily : kTimed);
        const std::string save = [&] {
            std::FILE* in = std::fopen((std::string(argv[3]) + "/SavedGame.json").c_str(), "rb");
            std::string text;
            char buffer[4096];
            for (size_t got; in && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                text.append(buffer, got);
            if (in) std::fclose(in);
            return text;
        }();
        const auto file = nlohmann::json::parse(save, nullptr, false);
        const int coins = file.is_object() ? file.value("Coins", -1) : -1;
        const bool note = file.is_object() && file.contains("PendingClaim");
        std::printf("%d claims, %d coins expected, %d in the save%s\n", claims, expected, coins,
                    note ? ", a note left" : "");
        return coins == expected && !note ? 0 : 1;
    }
    for (;;) {
        if (calendar) calendar->calendar().claim();
        if (gift) gift->Claim();
        TimePoint next;
        recordedClaims(daily, next);
        now = next;
    }
}
