// Whole races on the test track, headless, with the bot playing the human runner.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/race/ai_manager.hpp"
#include "race_fixture.hpp"

namespace {

using game::RaceBot;
using racetest::RaceDiary;
using racetest::TrackRace;

std::string describe(const RaceDiary& d) {
    std::string text;
    for (auto& x : d.deaths) text += "death " + x.runner + " in " + x.section + "\n";
    for (auto& x : d.finished) text += "finished " + x + "\n";
    return text;
}

class TestTrackSimulation : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setConsole(false); }
    void TearDown() override { engine::log::setConsole(true); }
};

TEST_F(TestTrackSimulation, PerfectAndGoodBotsFinishWithoutDyingAndEveryRunnerFinishes) {
    for (RaceBot::Mode mode : {RaceBot::Mode::Perfect, RaceBot::Mode::Good})
        for (uint64_t seed : {1u, 2u, 3u}) {
            TrackRace race(mode, seed);
            const RaceDiary diary = race.run(120);
            SCOPED_TRACE(describe(diary));
            EXPECT_TRUE(diary.deaths.empty());
            EXPECT_EQ(diary.finished.size(), 3u);
            EXPECT_GE(diary.winRank, 1);
            // The bot is graded as it aims.
            EXPECT_EQ(race.runners[0]->actionString,
                      mode == RaceBot::Mode::Perfect ? "PERFECT!" : "GOOD!");
        }
}

// Every bad move costs a life: the hurdle crashes, the jump falls short into the gap, the slide
// hits the bar, the crawl the net, the swim sinks.
TEST_F(TestTrackSimulation, BadBotDiesOnceInEveryActionSectionAndComesBackAtItsSavePoint) {
    TrackRace race(RaceBot::Mode::Bad);
    const RaceDiary diary = race.run(180);
    SCOPED_TRACE(describe(diary));
    std::vector<std::string> playerDeaths;
    for (auto& d : diary.deaths)
        if (d.runner == "Player") playerDeaths.push_back(d.section);
    EXPECT_EQ(playerDeaths,
              (std::vector<std::string>{"02_hurdle", "03_jump", "05_crawl", "06_slide", "08_water",
                                        "10_slide", "11_hurdle"}));
    // Every death came back at the save point of the section it happened in.
    std::vector<std::string> playerRespawns;
    for (auto& r : diary.respawnedAt)
        if (r.rfind("Player@", 0) == 0) playerRespawns.push_back(r.substr(7));
    EXPECT_EQ(playerRespawns, playerDeaths);
    EXPECT_NE(std::find(diary.finished.begin(), diary.finished.end(), "Player"),
              diary.finished.end());
}

// Each lane has its own grade zones: an AI runner's move lights the zone of its lane, never the
// player's, who here does not tap at all.
// Rivals slip only where their reaction range reaches past the perfect zone into the bad one,
// and then about as often as it reaches there. The bad bot, which fails each section once,
// keeps the race on while the rivals run the whole track.
TEST_F(TestTrackSimulation, RivalsSlipAsOftenAsTheirReactionRangeReachesTheBadZone) {
    auto rivalDeaths = [](float low, float high) {
        int deaths = 0;
        for (uint64_t seed : {1u, 2u, 3u, 4u}) {
            TrackRace race(RaceBot::Mode::Bad, seed);
            for (game::BaseBehaviour* runner : race.runners)
                if (auto* ai = dynamic_cast<game::AIManager*>(runner)) {
                    ai->minActionDelay = low;
                    ai->maxActionDelay = high;
                }
            const RaceDiary diary = race.run(120);
            for (const auto& death : diary.deaths) deaths += death.runner != "Player";
        }
        return deaths;
    };
    // Inside the good and perfect zones of every section: no slip.
    EXPECT_EQ(rivalDeaths(0.75f, 1.0f), 0);
    // Past the bad line a seventh to a fifth of the time on the hurdles, slides and the water:
    // about one slip a rival a race, so 8 over the eight rival races, give or take.
    const int slips = rivalDeaths(0.8f, 1.15f);
    EXPECT_GE(slips, 4);
    EXPECT_LE(slips, 14);
}

TEST_F(TestTrackSimulation, AnAiMoveLightsOnlyTheZoneOfItsOwnLane) {
    TrackRace race(RaceBot::Mode::Good);
    race.bot->setEnabled(false);
    engine::Input::current()->press();  // the first tap, which starts the race
    race.runtime.world.frame(1.0f / 60);
    engine::Input::current()->release();
    race.run(8);  // both AI runners are past the first hurdle
    engine::GameObject* section = race.runtime.world.find("Track/02_hurdle");
    ASSERT_NE(section, nullptr);
    for (int lane : {0, 1, 2}) {
        int lit = 0;
        for (const char* kind : {"GoodZone", "PerfectZone", "BadZone"}) {
            auto* zone = section->find(std::string(kind) + "_" + std::to_string(lane));
            ASSERT_NE(zone, nullptr) << kind << lane;
            lit += zone->getComponent<engine::MeshRenderer>()->material()->color().a == 1.0f;
        }
        EXPECT_EQ(lit, lane == 1 ? 0 : 1) << "lane " << lane;
    }
}

TEST_F(TestTrackSimulation, RandomBotRacesEndWithEveryRunnerOverTheLine) {
    for (uint64_t seed : {11u, 12u, 13u}) {
        TrackRace race(RaceBot::Mode::Random, seed);
        const RaceDiary diary = race.run(240);
        SCOPED_TRACE(describe(diary));
        EXPECT_EQ(diary.finished.size(), 3u) << "seed " << seed;
        if (diary.finished.size() != 3u)
            for (auto* p : race.runners) {
                auto pos = p->transform().position();
                ADD_FAILURE() << p->gameObject().name() << " at " << race.sectionAt(pos) << " "
                              << pos.x << "," << pos.y << "," << pos.z
                              << " active=" << p->gameObject().activeSelf()
                              << " fin=" << p->isFinished << " exit=" << p->isExit
                              << " act=" << p->inAction << " stop=" << p->stopNow;
            }
    }
}

// A moving track laid after a turn carries its riders like one laid straight.
TEST_F(TestTrackSimulation, AMovingTrackAfterATurnCarriesEveryRunnerAcross) {
    TempFolder scenes;
    auto section = [](const char* name, const char* at, int yaw) {
        return std::string(R"({ "prefab": "prefabs/track/)") + name + R"(.json", "name": ")" +
               name + R"(", "transform": { "position": )" + at + R"(, "euler": [0, )" +
               std::to_string(yaw) + ", 0] } }";
    };
    auto runner = [](const char* name, const char* tag, const char* kind, const char* controller,
                     float lane) {
        return std::string(R"({ "prefab": "prefabs/runner.json", "name": ")") + name +
               R"(", "tag": ")" + tag + R"(", "transform": { "position": [)" +
               std::to_string(lane) + R"(, 0, 2] }, "components": [ { "type": ")" + controller +
               R"(", "playerType": ")" + kind +
               R"(", "detectLayer": 256, "ragDoll": { "ref": "Ragdolls/R)" + name + R"(" } } ] })";
    };
    const std::string text =
        R"({ "objects": [ { "name": "Track", "children": [ )" + section("start", "[0, 0, 0]", 0) +
        "," + section("turn_left", "[0, 0, 12]", 0) + "," + section("moving", "[-3, 0, 15]", -90) +
        "," + section("finish", "[-29, 0, 15]", -90) +
        R"( ] }, { "name": "Ragdolls", "children": [
        { "prefab": "prefabs/ragdoll.json", "name": "RPlayer" }, { "prefab": "prefabs/ragdoll.json", "name": "RLeftAI" },
        { "prefab": "prefabs/ragdoll.json", "name": "RRightAI" } ] }, )" +
        runner("Player", "Player", "Player", "PlayerManager", 0) + "," +
        runner("LeftAI", "AI", "LeftAI", "AIManager", -2) + "," +
        runner("RightAI", "AI", "RightAI", "AIManager", 2) +
        R"(, { "name": "RaceController", "components": [ { "type": "RaceStandIn",
        "runners": [ { "ref": "Player" }, { "ref": "LeftAI" }, { "ref": "RightAI" } ] } ] } ] })";
    scenes.write("turned_moving.json", text);
    TrackRace race(RaceBot::Mode::Perfect, 1, (scenes / "turned_moving.json").string());
    const RaceDiary diary = race.run(60);
    SCOPED_TRACE(describe(diary));
    EXPECT_TRUE(diary.deaths.empty());
    EXPECT_EQ(diary.finished.size(), 3u);
}

}  // namespace
