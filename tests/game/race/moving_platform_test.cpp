// A moving platform that waits at the far side for its lane's runner to call it.
#include "game/race/moving_platform.hpp"

#include <gtest/gtest.h>

#include "game/race/platform_call.hpp"
#include "runner_fixture.hpp"

namespace {

using racetest::RunnerWorld;

constexpr float kStep = 0.02f;

struct Lane {
    explicit Lane(RunnerWorld& w) {
        engine::GameObject& deck = w.runtime.world.createObject("Platform");
        deck.setActive(false);
        deck.transform().setPosition({0, 0, 8});
        platform = &deck.addComponent<game::MovingPlatform>();
        platform->travel = {0, 0, 5};
        platform->speed = 4;
        platform->pause = 1.2f;
        platform->waitForCall = true;
        stopZone = &w.volume("StopZone", {0, 1, 6.8f}).gameObject();
        platform->stopZone = stopZone;
        auto& call = w.volume("Call", {0, 1.25f, 7});
        call.gameObject().transform().setLocalScale({2, 2.5f, 2});
        call.gameObject().addComponent<game::PlatformCall>().platform = platform;
        deck.setActive(true);
    }
    float at() const { return platform->transform().position().z; }

    game::MovingPlatform* platform;
    engine::GameObject* stopZone;
};

TEST(MovingPlatformCall, ItComesForARunnerAsOftenAsOneWaitsAndOtherwiseStaysAway) {
    RunnerWorld w;
    w.ground();
    Lane lane(w);
    w.frames(50, kStep);
    EXPECT_FLOAT_EQ(lane.at(), 13.0f);  // away, and the stop zone holds runners back
    EXPECT_TRUE(lane.stopZone->activeSelf());

    auto& runner = w.runner("Runner", {0, 0, 6.5f});  // stands: the race has not started
    runner.gameObject().setTag("Player");
    w.frames(70, kStep);  // 1.25 s back and a little rest
    EXPECT_FLOAT_EQ(lane.at(), 8.0f);
    EXPECT_FALSE(lane.stopZone->activeSelf());  // home: whoever comes runs on board

    // Still waiting after it left (held too long): it comes back again.
    w.frames(60 + 63, kStep);  // the rest of its pause and the way out
    EXPECT_GT(lane.at(), 12.5f);
    w.frames(66, kStep);
    EXPECT_FLOAT_EQ(lane.at(), 8.0f);

    // Nobody waiting: once it has gone it stays at the far side.
    runner.transform().setPosition({0, 0, -30});
    w.frames(400, kStep);
    EXPECT_FLOAT_EQ(lane.at(), 13.0f);
}

}  // namespace
