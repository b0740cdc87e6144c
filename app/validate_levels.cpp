#include "app/validate_levels.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/player_manager.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace app {
namespace {

struct RaceResult {
    bool finished = false;  // the human runner crossed the line
    bool won = false;
    int deaths = 0;         // of the human runner
    double time = 0.0;      // race seconds to the human's finish
};

// One race of one level, from a fresh save in which that level is the highest unlocked.
RaceResult race(int level, game::RaceBot::Mode mode, uint64_t seed) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/tidesprint-validate-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        std::fprintf(stderr, "validate-levels: no temporary data folder: %s\n",
                     std::strerror(errno));
        return {};
    }
    const fs::path folder = made;
    engine::DataFolder::setOverride(folder);
    GameManager::Instance() = GameManager{};
    SaveData::Instance() = SaveData{};
    SaveData::Instance().LevelsUnlocked = level + 1;
    Zorv_SaveLoad::SaveProgress();
    engine::Random::seed(seed);

    RaceResult result;
    {
        Runtime runtime(true);
        runtime.scenes.loadRegistry();
        runtime.scenes.loadScene("MyGamePlay");
        Autoplay autoplay(runtime.world, runtime.scenes);
        autoplay.set(mode);
        runtime.world.frame(1.0f / 60);
        game::PlayerManager* player = runtime.world.findObjectOfType<game::PlayerManager>(true);
        bool wasActive = true;
        const int limit = 60 * 240;
        for (int f = 0; f < limit && player; ++f) {
            runtime.world.frame(1.0f / 60);
            const bool active = player->gameObject().activeSelf();
            if (wasActive && !active) ++result.deaths;
            wasActive = active;
            if (GameManager::Instance().showStats) {
                result.finished = true;
                result.won = GameManager::Instance().winRank == 1;
                result.time = runtime.world.time().time;
                break;
            }
        }
    }
    engine::DataFolder::setOverride({});
    std::error_code ec;
    fs::remove_all(folder, ec);
    return result;
}

}  // namespace

int runValidateLevels(const std::vector<std::string>& args) {
    int seeds = 5;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--seeds" && i + 1 < args.size()) {
            std::from_chars(args[i + 1].data(), args[i + 1].data() + args[i + 1].size(), seeds);
            ++i;
        } else {
            std::fprintf(stderr, "usage: tidesprint validate-levels [--seeds N]\n");
            return 2;
        }
    }
    seeds = std::max(1, seeds);
    engine::log::setConsole(false);
    std::error_code ec;
    if (!engine::Assets::locate(std::filesystem::read_symlink("/proc/self/exe", ec))) {
        std::fprintf(stderr, "validate-levels: cannot find the game's assets\n");
        return 1;
    }

    int levels = 0;
    {
        Runtime probe(true);
        probe.scenes.loadRegistry();
        auto scene = engine::loadSceneFile(probe.scenes.pathOf("MyGamePlay"), "MyGamePlay");
        if (!scene) {
            std::fprintf(stderr, "validate-levels: %s\n", scene.error().c_str());
            return 1;
        }
        for (auto& root : (*scene)->roots())
            if (auto* c = root->getComponent<game::Zorv_GameController>()) levels = static_cast<int>(c->gameplay_Level_Props.size());
    }

    std::printf("%-6s %-13s %-11s %-13s %-11s %-12s %s\n", "level", "perfect wins", "good wins", "bad deaths",
                "perfect s", "good s", "perfect deaths");
    bool ok = true;
    using Mode = game::RaceBot::Mode;
    for (int level = 0; level < levels; ++level) {
        std::map<Mode, std::vector<RaceResult>> results;
        for (Mode mode : {Mode::Perfect, Mode::Good, Mode::Bad})
            for (int s = 0; s < seeds; ++s) results[mode].push_back(race(level, mode, 1000 + 17 * s + level));
        auto wins = [&](Mode m) { return std::count_if(results[m].begin(), results[m].end(), [](auto& r) { return r.won; }); };
        auto deaths = [&](Mode m) {
            int d = 0;
            for (auto& r : results[m]) d += r.deaths;
            return d;
        };
        auto meanTime = [&](Mode m) {
            double t = 0;
            int n = 0;
            for (auto& r : results[m])
                if (r.finished) t += r.time, ++n;
            return n ? t / n : 0.0;
        };
        const bool perfectClean = std::all_of(results[Mode::Perfect].begin(), results[Mode::Perfect].end(),
                                              [](auto& r) { return r.finished && r.deaths == 0; });
        ok = ok && perfectClean;
        std::printf("%-6d %5ld / %-5d %4ld / %-4d %-13d %-11.1f %-12.1f %d%s\n", level + 1, wins(Mode::Perfect), seeds,
                    wins(Mode::Good), seeds, deaths(Mode::Bad), meanTime(Mode::Perfect), meanTime(Mode::Good),
                    deaths(Mode::Perfect), perfectClean ? "" : "  <- the perfect bot cannot finish cleanly");
    }
    std::printf(ok ? "every level can be finished by the perfect bot without dying\n"
                   : "some level cannot be finished by the perfect bot without dying\n");
    return ok ? 0 : 1;
}

}  // namespace app
