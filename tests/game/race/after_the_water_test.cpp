// Short straight tracks raced headless: what follows a swim must be raced like anywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "race_fixture.hpp"

namespace {

using game::RaceBot;
using nlohmann::json;
using racetest::RaceDiary;
using racetest::TrackRace;

// Lengths of the straight sections, as the track tool lays them end to end along +z.
const std::map<std::string, float> kLengths = {{"start", 12},  {"water", 28}, {"tunnel", 20},
                                               {"hurdle", 22}, {"slide", 22}, {"jump", 24},
                                               {"crawl", 20},  {"finish", 40}};

json runner(const std::string& name, const std::string& kind, float lane) {
    json fields = {{"type", kind == "Player" ? "PlayerManager" : "AIManager"},
                   {"playerType", kind},
                   {"detectLayer", 256},
                   {"ragDoll", {{"ref", "Ragdolls/R" + name}}}};
    if (kind != "Player") fields.update({{"minActionDelay", 0.75}, {"maxActionDelay", 0.9}});
    return {{"prefab", "prefabs/runner.json"},
            {"name", name},
            {"tag", kind == "Player" ? "Player" : "AI"},
            {"transform", {{"position", {lane, 0, 2}}}},
            {"components", {fields}}};
}

// A scene of the given sections laid straight, three runners and a stand-in race controller.
std::string straightTrack(const std::vector<std::string>& sections) {
    json track = json::array();
    float z = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        track.push_back({{"prefab", "prefabs/track/" + sections[i] + ".json"},
                         {"name", std::to_string(i) + "_" + sections[i]},
                         {"transform", {{"position", {0, 0, z}}}}});
        z += kLengths.at(sections[i]);
    }
    json ragdolls = json::array();
    for (const char* n : {"Player", "LeftAI", "RightAI"})
        ragdolls.push_back({{"prefab", "prefabs/ragdoll.json"}, {"name", std::string("R") + n}});
    json stand = {{"type", "RaceStandIn"},
                  {"runners", {{{"ref", "Player"}}, {{"ref", "LeftAI"}}, {{"ref", "RightAI"}}}}};
    return json{{"objects",
                 {{{"name", "Track"}, {"children", track}},
                  {{"name", "Ragdolls"}, {"children", ragdolls}},
                  runner("Player", "Player", 0),
                  runner("LeftAI", "LeftAI", -2),
                  runner("RightAI", "RightAI", 2),
                  {{"name", "RaceController"}, {"components", {stand}}}}}}
        .dump();
}

class AfterTheWater : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setConsole(false); }
    void TearDown() override { engine::log::setConsole(true); }
};

// A swim, then a tunnel, then each kind of obstacle: every runner crosses the line without
// dying, and nobody rises over the track or drops below the pool floor on the way.
TEST_F(AfterTheWater, EveryRunnerFinishesOnTheTrackWhateverFollowsTheTunnel) {
    for (const char* next : {"hurdle", "slide", "jump", "crawl"}) {
        SCOPED_TRACE(std::string("water, tunnel, ") + next);
        TempFolder scenes;
        scenes.write("track.json", straightTrack({"start", "water", "tunnel", next, "finish"}));
        TrackRace race(RaceBot::Mode::Perfect, 1, (scenes / "track.json").string());
        const RaceDiary diary = race.run(60);
        EXPECT_TRUE(diary.deaths.empty());
        EXPECT_EQ(diary.finished.size(), 3u);
        // No leap tops two metres; the pool floor lies a metre down.
        EXPECT_LT(diary.highest.y, 3.0f);
        EXPECT_GT(diary.lowest.y, -1.3f);
        EXPECT_LT(std::max(-diary.lowest.x, diary.highest.x), 3.0f);
    }
}

}  // namespace
