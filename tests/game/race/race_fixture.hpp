/*
 * Loads a track scene into its own runtime, lets a bot drive the human runner against two AI
 * runners, and turns what happens into a record that tests can check. The constructor points the
 * engine's global settings at a temporary folder, the source assets and a chosen seed before it
 * loads the scene and collects the runners. run() then steps the world at 60 frames a second and
 * compares each runner's flags with those of the frame before, so deaths, respawns and finishes
 * show up as changes. sectionAt() turns positions into section names.
 */
#pragma once
// Runs the test track headless with the bot on the human runner and keeps a diary of the race.
#include <cstdio>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/race/race_bot.hpp"
#include "game/race/race_stand_in.hpp"
#include "game/state/game_manager.hpp"
#include "support/temp_folder.hpp"

namespace racetest {

struct Death {
    std::string runner;   // object name
    glm::vec3 where;      // position the frame before it died
    double time;          // game time
    std::string section;  // track section below it
};

struct RaceDiary {
    std::vector<Death> deaths;
    std::vector<std::string> finished;     // runner names in finishing order
    std::vector<std::string> respawnedAt;  // "runner@x,z" just after each respawn
    double raceTime = 0.0;
    int winRank = 0;
    // The bounds start inside out, so the first live position replaces both.
    glm::vec3 lowest{1e9f}, highest{-1e9f};  // bounds of where the live runners went
};

class TrackRace {
public:
    explicit TrackRace(game::RaceBot::Mode mode, uint64_t seed = 7,
                       const std::string& scene = "TestTrack")
        : runtime(true) {
        engine::DataFolder::setOverride(data.path());
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
        engine::Random::seed(seed);
        GameManager::Instance() = GameManager{};
        runtime.scenes.loadRegistry();
        runtime.scenes.loadScene(scene);
        runtime.world.frame(1.0f / 60);
        for (const char* name : {"Player", "LeftAI", "RightAI"}) {
            auto* object = runtime.world.find(name);
            if (!object)
                throw std::runtime_error("the race scene did not load: no " + std::string(name));
            runners.push_back(object->getComponent<game::BaseBehaviour>());
        }
        // Index 0 is Player because the names above are taken in that order, and run() relies on
        // it for raceTime.
        bot = &runners[0]->gameObject().addComponent<game::RaceBot>();
        bot->mode = mode;
    }
    ~TrackRace() { engine::DataFolder::setOverride({}); }

    // Runs until every runner has finished or the clock runs out.
    RaceDiary run(double seconds) {
        RaceDiary diary;
        std::vector<bool> wasActive(runners.size(), true), wasFinished(runners.size(), false);
        std::vector<glm::vec3> last(runners.size());
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            runtime.world.frame(1.0f / 60);
            bool allDone = true;
            for (size_t i = 0; i < runners.size(); ++i) {
                game::BaseBehaviour* r = runners[i];
                const bool active = r->gameObject().activeSelf();
                // last[i] is written only while a runner is active, so here it still holds the
                // spot from the frame before the death.
                if (wasActive[i] && !active)
                    diary.deaths.push_back({r->gameObject().name(), last[i],
                                            runtime.world.time().time, sectionAt(last[i])});
                if (!wasActive[i] && active) {
                    const glm::vec3 p = r->transform().position();
                    // What follows the @ is the section name from sectionAt(), not a pair of
                    // coordinates.
                    diary.respawnedAt.push_back(r->gameObject().name() + "@" + sectionAt(p));
                }
                // wasFinished latches, so a runner is listed once; two that finish in the same
                // frame are listed in the order of runners.
                if (r->isFinished && !r->updateSlider && !wasFinished[i]) {
                    wasFinished[i] = true;
                    diary.finished.push_back(r->gameObject().name());
                    if (i == 0) diary.raceTime = runtime.world.time().time;
                }
                wasActive[i] = active;
                if (active) {
                    last[i] = r->transform().position();
                    diary.lowest = glm::min(diary.lowest, last[i]);
                    diary.highest = glm::max(diary.highest, last[i]);
                }
                allDone = allDone && wasFinished[i];
            }
            if (allDone) break;
        }
        if (auto* standIn = runtime.world.findObjectOfType<game::RaceStandIn>())
            diary.winRank = standIn->playerRank;
        return diary;
    }
    // Name of the track section whose ground lies below a point ("" off the track).
    std::string sectionAt(glm::vec3 p) {
        std::string best;
        float bestDistance = 1e9f;
        for (auto& s : runtime.world.find("Track")->children()) {
            for (auto& part : s->children()) {
                if (part->layer() != 8) continue;
                const glm::vec3 c = part->transform().position();
                const glm::vec3 half = part->transform().lossyScale() * 0.5f;
                glm::vec3 local = glm::inverse(part->transform().rotation()) * (p - c);
                // How far the point lies past the box's sides, in the box's own axes but at world
                // size: with half.x 2 and half.z 5, a local point (3, -4, 1) gives (1, 0, 0).
                // Height does not count.
                const glm::vec3 out =
                    glm::max(glm::abs(local) - glm::vec3(half.x, 1e6f, half.z), glm::vec3(0.0f));
                const float d = glm::length(glm::vec2(out.x, out.z));
                // The strict comparison keeps the first of equally near parts. A point beside the
                // track still gets the nearest section; the name stays empty only if no layer 8
                // part is nearer than 1e9.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = s->name();
                }
            }
        }
        return best;
    }

    // Declared before the runtime so that it is destroyed after it; the pointers below refer to
    // objects in the runtime's world.
    TempFolder data;
    app::Runtime runtime;
    std::vector<game::BaseBehaviour*> runners;
    game::RaceBot* bot = nullptr;
};

}  // namespace racetest
