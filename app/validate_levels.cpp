#include "app/validate_levels.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "app/autoplay.hpp"
#include "app/economy.hpp"
#include "app/level_curve.hpp"
#include "app/runtime.hpp"
#include "app/save_point_check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/ui/slider.hpp"
#include "game/level/level_difficulty.hpp"
#include "game/level/level_track.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/menus/zorv_level_selection.hpp"
#include "game/menus/zorv_player_selection.hpp"
#include "game/race/ai_manager.hpp"
#include "game/race/player_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/tags.hpp"
#include "game/state/zorv_save_load.hpp"
#include "sdk/rewards/rewards_config.hpp"

namespace app {
namespace {

// A race that reaches the frame limit keeps these defaults, apart from the deaths counted on the
// way.
struct RaceResult {
    bool finished = false;  // the human runner crossed the line
    bool won = false;
    int deaths = 0;     // of the human runner
    int aiDeaths = 0;   // of both AI runners
    double time = 0.0;  // race seconds to the human's finish
    double lead = 0.0;  // seconds ahead of the first AI runner; negative behind it
};

// How long an AI runner still needs to the finish line at running pace: the rest of the route
// its progress bar measures, or, with no bar, the way straight ahead (which is wrong before the
// last corner, where the runner faces across the track).
double timeToGo(const game::BaseBehaviour& ai, const engine::GameObject* line) {
    if (ai.baseMoveSpeed <= 0.0f) return 0.0;
    if (const engine::Slider* bar = ai.cachedSlider)
        return (bar->maxValue() - bar->value()) / ai.baseMoveSpeed;
    if (!line) return 0.0;
    const engine::Transform& at = ai.transform();
    return glm::dot(line->transform().position() - at.position(), at.forward()) / ai.baseMoveSpeed;
}

// One race of one level, from a fresh save in which that level is the highest unlocked.
RaceResult race(int level, game::RaceBot::Mode mode, uint64_t seed) {
    namespace fs = std::filesystem;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array, and `made`
    // points into it.
    char pattern[] = "/tmp/tidesprint-validate-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        std::fprintf(stderr, "validate-levels: no temporary data folder: %s\n",
                     std::strerror(errno));
        return {};
    }
    const fs::path folder = made;
    // Set before the save below is written, so that it lands in the temporary folder and not in
    // the player's own.
    engine::DataFolder::setOverride(folder);
    // One process plays many races in a row; both singletons are replaced so that nothing carries
    // over from the race before.
    GameManager::Instance() = GameManager{};
    SaveData::Instance() = SaveData{};
    SaveData::Instance().LevelsUnlocked = level + 1;
    Zorv_SaveLoad::SaveProgress();
    // Seeded before the scene is loaded, so random choices made while loading repeat too.
    engine::Random::seed(seed);

    RaceResult result;
    {
        // The runtime lives in this inner block so that its destructor has run before the data
        // folder is switched back and removed.
        Runtime runtime(true);
        runtime.scenes.loadRegistry();
        runtime.scenes.loadScene("MyGamePlay");
        Autoplay autoplay(runtime.world, runtime.scenes);
        autoplay.set(mode);
        const float dt = 1.0f / 60;
        runtime.world.frame(dt);
        game::PlayerManager* player = runtime.world.findObjectOfType<game::PlayerManager>(true);
        const std::vector<game::AIManager*> ais =
            runtime.world.findObjectsOfType<game::AIManager>(true);
        std::vector<bool> aiActive(ais.size(), true);
        double firstAi = -1.0;  // when the first AI runner crossed the line
        bool wasActive = true;
        // 14400 frames of 1/60 s: a race is given up after 240 seconds of game time.
        const int limit = 60 * 240;
        for (int f = 0; f < limit && player; ++f) {
            runtime.world.frame(dt);
            const double now = runtime.world.time().time;
            const bool active = player->gameObject().activeSelf();
            // Counts the change from active to inactive, so a runner that stays inactive for 30
            // frames has died once.
            if (wasActive && !active) ++result.deaths;
            wasActive = active;
            for (size_t i = 0; i < ais.size(); ++i) {
                const bool on = ais[i]->gameObject().activeSelf();
                if (aiActive[i] && !on) ++result.aiDeaths;
                aiActive[i] = on;
                // A cleared updateSlider is taken as the sign that this runner is over the line,
                // and only the earliest such moment is kept. This is looked at before the human's
                // finish, so both arriving in the same frame gives a lead of 0.
                if (firstAi < 0 && !ais[i]->updateSlider) firstAi = now;
            }
            if (GameManager::Instance().showStats) {
                result.finished = true;
                result.won = GameManager::Instance().winRank == 1;
                result.time = now;
                if (firstAi >= 0) {
                    // With the AI in at 41.5 and the human at 43.0 the lead is -1.5.
                    result.lead = firstAi - now;
                } else {
                    // No AI runner is in yet, so the lead is estimated from the one closest to
                    // finishing: 4.0 and 2.5 seconds to go give 2.5. The huge value is only a
                    // start for the minimum and is replaced by 0 when there are no AI runners.
                    result.lead = 1e9;
                    const engine::GameObject* line = runtime.world.findWithTag(Tags::finishTag);
                    for (auto* ai : ais) result.lead = std::min(result.lead, timeToGo(*ai, line));
                    if (ais.empty()) result.lead = 0.0;
                }
                break;
            }
        }
    }
    engine::DataFolder::setOverride({});
    // A folder that cannot be removed does not spoil the race's result.
    std::error_code ec;
    fs::remove_all(folder, ec);
    return result;
}

// The first component of type T among the roots of a scene file, or null.
template <class T>
T* findIn(engine::Scene& scene) {
    // The pointer leads into the scene, so it may be used only while the caller keeps that scene
    // alive.
    for (auto& root : scene.roots())
        if (auto* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

// The prices of the runners and the events and the daily coins, from the scenes and the
// rewards calendar; an error names the file.
tl::expected<EconomyInput, std::string> economyInput(Runtime& probe, std::vector<int> winRewards) {
    // The probe only supplies the scenes' paths; the scenes themselves are loaded here and dropped
    // on return. One that lacks the selection component leaves its list of prices empty, which is
    // not an error here.
    EconomyInput input;
    input.winRewards = std::move(winRewards);
    auto menu = engine::loadSceneFile(probe.scenes.pathOf("MyMainMenu"), "MyMainMenu");
    if (!menu) return tl::unexpected(menu.error());
    if (auto* selection = findIn<game::Zorv_PlayerSelection>(**menu))
        for (const auto& player : selection->playerProps)
            input.runnerPrices.push_back(player.isLocked ? player.unlockCoins : 0);
    auto levels =
        engine::loadSceneFile(probe.scenes.pathOf("MyLevelSelection"), "MyLevelSelection");
    if (!levels) return tl::unexpected(levels.error());
    if (auto* selection = findIn<game::Zorv_LevelSelection>(**levels))
        for (size_t i = 0; i < selection->specialLevelProps.size(); ++i) {
            const auto& event = selection->specialLevelProps[i];
            // The first event configured open is free (it opens on the first visit).
            const bool free = i == 0 && !event.isLocked;
            // Only the first event can be free: a later one that is not locked still counts with
            // its full price.
            input.eventPrices.push_back(free ? 0 : event.unlockCoins);
        }
    auto rewards = sdk::RewardsConfig::load();
    if (!rewards) return tl::unexpected(rewards.error());
    // A day that pays in another unit is entered as 0, so the list keeps one entry a day.
    for (const auto& day : rewards->days)
        input.dailyCoins.push_back(day.unit == "Coins" ? day.reward : 0);
    return input;
}

// The races of one level: each bot over every seed.
void raceLevel(LevelBalance& row) {
    using Mode = game::RaceBot::Mode;
    const int level = row.level - 1;
    row.perfectLead = row.goodLead = row.casualLead = 1e9;
    double perfectTime = 0.0, goodTime = 0.0;
    int perfectFinished = 0, goodFinished = 0;
    for (int s = 0; s < row.seeds; ++s) {
        const uint64_t seed = 1000 + 17 * s + level;
        const RaceResult perfect = race(level, Mode::Perfect, seed);
        row.perfectWins += perfect.won;
        row.perfectClean += perfect.finished && perfect.deaths == 0;
        row.perfectLead = std::min(row.perfectLead, perfect.lead);
        if (perfect.finished) perfectTime += perfect.time, ++perfectFinished;
        const RaceResult good = race(level, Mode::Good, seed);
        row.goodWins += good.won;
        row.goodLead = std::min(row.goodLead, good.lead);
        if (good.finished) goodTime += good.time, ++goodFinished;
        // The races a casual player sees are the ones where the rivals' slips count.
        const RaceResult casual = race(level, Mode::Casual, seed);
        row.casualWins += casual.won;
        row.casualLead = std::min(row.casualLead, casual.lead);
        row.aiDeaths += casual.aiDeaths;
        row.badDeaths += race(level, Mode::Bad, seed).deaths;
    }
    row.perfectTime = perfectFinished ? perfectTime / perfectFinished : 0.0;
    row.goodTime = goodFinished ? goodTime / goodFinished : 0.0;
}

// A row's measured figures as one line of text, and back.
std::string measured(const LevelBalance& r) {
    char line[256];
    std::snprintf(line, sizeof line, "%d %d %d %d %.17g %.17g %.17g %.17g %.17g %d %d\n",
                  r.perfectWins, r.perfectClean, r.goodWins, r.casualWins, r.perfectTime,
                  r.goodTime, r.perfectLead, r.goodLead, r.casualLead, r.badDeaths, r.aiDeaths);
    return line;
}

bool readMeasured(const std::string& line, LevelBalance& r) {
    return std::sscanf(line.c_str(), "%d %d %d %d %lf %lf %lf %lf %lf %d %d", &r.perfectWins,
                       &r.perfectClean, &r.goodWins, &r.casualWins, &r.perfectTime, &r.goodTime,
                       &r.perfectLead, &r.goodLead, &r.casualLead, &r.badDeaths, &r.aiDeaths) == 11;
}

// Races every row's level, `jobs` levels at a time. The game keeps its state in process-wide
// singletons, so each level races in a process of its own; every race is seeded by its level
// and seed alone, so the figures do not depend on the order or the number of jobs.
std::vector<std::string> raceAll(std::vector<LevelBalance>& rows, int jobs) {
    std::vector<std::string> problems;
    std::fflush(nullptr);  // nothing buffered is written twice by a child
    // Which row a child is racing, and the reading end of its pipe, which stays open until
    // collect() closes it.
    struct Running {
        size_t row;
        int fd;
    };
    std::map<pid_t, Running> running;
    auto collect = [&] {
        int status = 0;
        // Waits for whichever child ends first, so a slow level does not hold up the start of the
        // next.
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0 && errno != EINTR) {  // no child left to wait for: the rest are lost
            for (auto& [lost, job] : running) {
                ::close(job.fd);
                problems.push_back("level " + std::to_string(rows[job.row].level) +
                                   ": its races stopped before they were done");
            }
            running.clear();
            return;
        }
        // An interrupted wait arrives here with pid -1, finds nothing and returns; the loops
        // around collect() simply call it again.
        auto it = running.find(pid);
        if (it == running.end()) return;
        const auto [index, fd] = it->second;
        running.erase(it);
        std::string text;
        char buffer[512];
        // The child is gone and the parent closed its own writing end after the fork, so the read
        // comes to an end instead of waiting for more.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        ::close(fd);
        LevelBalance& row = rows[index];
        // The exit status is tested first, so figures are taken only from a child that reported
        // success.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !readMeasured(text, row))
            problems.push_back("level " + std::to_string(row.level) +
                               ": its races stopped before they were done");
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        while (static_cast<int>(running.size()) >= jobs) collect();
        // One pipe a child. If none can be made no further level is started, but those already
        // running are still collected below.
        int out[2];
        if (::pipe(out) != 0) {
            problems.push_back("validate-levels: no pipe: " + std::string(std::strerror(errno)));
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(out[0]);
            // This fills the child's own copy of the row, which the parent never sees; only the
            // line written next carries the figures over.
            raceLevel(rows[i]);
            const std::string line = measured(rows[i]);
            // The line is under 256 bytes and fits into the pipe whole. That matters because the
            // parent reads only after the child has ended: output too large for the pipe would
            // leave both waiting for each other.
            const bool sent =
                ::write(out[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(out[1]);
        // Tested after the writing end is closed, so that a failed fork leaves neither end open.
        // The remaining levels are still tried.
        if (pid < 0) {
            ::close(out[0]);
            problems.push_back("validate-levels: no process for level " +
                               std::to_string(rows[i].level) + ": " + std::strerror(errno));
            continue;
        }
        running[pid] = {i, out[0]};
    }
    while (!running.empty()) collect();
    return problems;
}

}  // namespace

int runValidateLevels(const std::vector<std::string>& args) {
    int seeds = 5;
    // hardware_concurrency may answer 0 when the number of cores is unknown.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool races = true;
    // Starts at 1 because the first word is the command itself. An option that lacks its number as
    // the last word falls through to the usage text.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--seeds" && i + 1 < args.size()) {
            // Text that is not a number leaves the default in place, and the clamps after the loop
            // raise 0 or a negative number to 1.
            std::from_chars(args[i + 1].data(), args[i + 1].data() + args[i + 1].size(), seeds);
            ++i;
        } else if (args[i] == "--jobs" && i + 1 < args.size()) {
            std::from_chars(args[i + 1].data(), args[i + 1].data() + args[i + 1].size(), jobs);
            ++i;
        } else if (args[i] == "--no-races") {
            races = false;  // the checks of the scenes' data only: save points and the economy
        } else {
            std::fprintf(stderr,
                         "usage: tidesprint validate-levels [--seeds N] [--jobs N] [--no-races]\n");
            return 2;
        }
    }
    seeds = std::max(1, seeds);
    jobs = std::max(1, jobs);
    engine::log::setConsole(false);
    std::error_code ec;
    if (!engine::Assets::locate(std::filesystem::read_symlink("/proc/self/exe", ec))) {
        std::fprintf(stderr, "validate-levels: cannot find the game's assets\n");
        return 1;
    }

    int levels = 0;
    std::vector<int> rewards;         // each level's win reward
    std::vector<std::string> coasts;  // each level's coast
    std::vector<std::string> problems;
    std::string economy;
    {
        // The probe ends with this block, so no runtime is alive in the parent when raceAll forks.
        Runtime probe(true);
        probe.scenes.loadRegistry();
        auto scene = engine::loadSceneFile(probe.scenes.pathOf("MyGamePlay"), "MyGamePlay");
        if (!scene) {
            std::fprintf(stderr, "validate-levels: %s\n", scene.error().c_str());
            return 1;
        }
        for (auto& root : (*scene)->roots())
            if (auto* c = root->getComponent<game::Zorv_GameController>())
                for (const auto& record : c->gameplay_Level_Props) {
                    // Each record adds one reward and one coast, even if it has no level object.
                    // The two lists therefore stay in step, and the size of `rewards` is the
                    // current level's number counted from 1.
                    rewards.push_back(record.winReward);
                    const game::LevelDifficulty* difficulty =
                        record.gameLevel ? record.gameLevel->getComponent<game::LevelDifficulty>()
                                         : nullptr;
                    coasts.push_back(difficulty ? difficulty->coast : std::string());
                    if (!record.gameLevel) continue;
                    // A level builds its track when it is chosen; here, to be looked at.
                    if (auto* track = record.gameLevel->getComponent<game::LevelTrack>())
                        track->build();
                    for (std::string& p :
                         savePointProblems(*record.gameLevel, static_cast<int>(rewards.size())))
                        problems.push_back(std::move(p));
                }
        levels = static_cast<int>(rewards.size());

        auto planText = engine::Assets::readText(EconomyPlan::kAsset);
        // A plan that cannot be read and one that cannot be parsed end up as the same kind of
        // error, reported once below.
        auto plan = planText
                        ? EconomyPlan::parse(*planText, EconomyPlan::kAsset)
                        : tl::expected<EconomyPlan, std::string>(tl::unexpected(planText.error()));
        auto input = economyInput(probe, rewards);
        if (!plan || !input) {
            std::fprintf(stderr, "validate-levels: %s\n",
                         (!plan ? plan.error() : input.error()).c_str());
            return 1;
        }
        const Economy planned = planEconomy(*input, *plan);
        economy = economyTable(planned, *plan);
        for (std::string& p : economyProblems(planned, *plan)) problems.push_back(std::move(p));
    }
    // With no levels there are no rows, so raceAll starts no child and the curve check gets an
    // empty list.
    if (!races) levels = 0;

    std::vector<LevelBalance> rows;
    for (int level = 0; level < levels; ++level) {
        LevelBalance row;
        row.level = level + 1;
        row.coast = coasts[level];
        row.seeds = seeds;
        row.winReward = rewards[level];
        rows.push_back(std::move(row));
    }
    // raceAll fills the rows in place, so the table and the curve check have to come after it.
    for (std::string& p : raceAll(rows, jobs)) problems.push_back(std::move(p));
    if (races) std::fputs(balanceTable(rows).c_str(), stdout);
    std::fputs(economy.c_str(), stdout);
    // The curve is judged from all rows together, which is why it waits until the last child is
    // in.
    for (std::string& p : curveProblems(rows)) problems.push_back(std::move(p));
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    std::printf(problems.empty()
                    ? "the levels rise in length and difficulty along each coast, each obstacle "
                      "has its save point and the prices follow the plan\n"
                    : "the level set is broken\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace app
