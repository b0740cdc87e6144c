/*
 * Drives coroutines and the world's clock with frames of known length and counts what happened. A
 * routine runs as far as its first wait inside startRoutine, and later frames resume it when its
 * wait is over. It belongs to the component that started it, so switching off or destroying the
 * object ends it for good. The last test covers the clock itself: fixed steps, time scale and the
 * limit on long frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;

class Waiter : public engine::Component {
public:
    std::vector<double> ticks;  // game time of each wake-up

    Routine waitGame(float seconds) {
        co_await WaitForSeconds{seconds};
        ticks.push_back(world().time().time);
    }
    Routine waitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        ticks.push_back(world().time().unscaledTime);
    }
    // Has no end of its own, so it stops only from outside. It records before it waits, which
    // gives one entry at the start and one for each resumption.
    Routine everyFrame() {
        while (true) {
            ticks.push_back(static_cast<double>(world().time().frameCount));
            co_await NextFrame{};
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.1f);
    }
    // Order matters for these three: each of the later members is initialized from the one before
    // it, and both references point at things the world owns.
    engine::World world;
    engine::GameObject& object = world.createObject("W");
    Waiter& waiter = object.addComponent<Waiter>();
};

TEST_F(RoutineTest, WaitsFollowTheirClockUnderEachTimeScale) {
    struct Case {
        float timeScale;
        bool realTime;
        int framesToWake;  // -1: never within 20 frames
    };
    // Frames are 0.1 s and the wait is 0.5 s. At scale 0.5 game time gains 0.05 s a frame, so
    // waking takes 10 frames; at scale 0 game time stands still, yet the real-time wait still ends
    // after 5.
    const Case cases[] = {
        {1.0f, false, 5}, {1.0f, true, 5}, {0.0f, false, -1}, {0.0f, true, 5}, {0.5f, false, 10},
    };
    for (const Case& c : cases) {
        engine::World w;
        auto& o = w.createObject("W");
        auto& routineOwner = o.addComponent<Waiter>();
        w.time().timeScale = c.timeScale;
        routineOwner.startRoutine(c.realTime ? routineOwner.waitReal(0.5f)
                                             : routineOwner.waitGame(0.5f));
        // Stays at -1 if the 20 frames pass without a wake-up, which is the value the table gives
        // for never.
        int wokeAt = -1;
        for (int f = 1; f <= 20 && wokeAt < 0; ++f) {
            w.frame(0.1f);
            if (!routineOwner.ticks.empty()) wokeAt = f;
        }
        EXPECT_EQ(wokeAt, c.framesToWake)
            << "scale " << c.timeScale << (c.realTime ? " real" : " game");
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndTwoStartsGiveTwoLoops) {
    waiter.startRoutine(waiter.everyFrame());
    waiter.startRoutine(waiter.everyFrame());
    EXPECT_EQ(waiter.ticks.size(), 2u);  // each ran to its first wait at once
    frames(3);
    // Two entries from the two starts, plus two loops times three frames.
    EXPECT_EQ(waiter.ticks.size(), 8u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    waiter.startRoutine(waiter.everyFrame());
    frames(1);
    object.setActive(false);
    // Taken after the object is switched off, so a tick from any later frame would make the counts
    // differ.
    const size_t before = waiter.ticks.size();
    frames(3);
    object.setActive(true);
    frames(3);
    EXPECT_EQ(waiter.ticks.size(), before);  // reactivation does not bring it back
    EXPECT_EQ(world.routineCount(), 0);

    // A routine started after the reactivation runs normally, and this time destroying the object
    // has to end it.
    waiter.startRoutine(waiter.everyFrame());
    world.destroy(object);
    frames(2);
    EXPECT_EQ(world.routineCount(), 0);
}

class SelfStopper : public engine::Component {
public:
    int steps = 0;
    Routine run() {
        ++steps;
        co_await NextFrame{};
        ++steps;
        // Only marks the end: the body runs on to the next co_await and is never resumed from
        // there, so the last step is not reached.
        gameObject().setActive(false);  // stops this very routine
        co_await NextFrame{};
        ++steps;
    }
};

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
    auto& stopper = object.addComponent<SelfStopper>();
    stopper.startRoutine(stopper.run());
    frames(4);
    // One step inside startRoutine and one in the first frame. The other three frames would expose
    // a third.
    EXPECT_EQ(stopper.steps, 2);
    EXPECT_EQ(world.routineCount(), 0);
}

TEST(TimeTest, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
    struct Counter : engine::Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    engine::World world;
    auto& counter = world.createObject("C").addComponent<Counter>();
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(counter.steps, 50);
    world.time().timeScale = 0.0f;
    // At scale 0 no scaled time passes, so no fixed step is due, though unscaled time still moves
    // on by 0.25 s.
    world.frame(0.25f);
    EXPECT_EQ(counter.steps, 50);
    world.time().timeScale = 1.0f;
    world.frame(5.0f);  // a hitch counts as a third of a second
    // A third of a second holds 16 whole steps of 0.02 s, and 50 + 16 = 66. Without the limit,
    // five seconds would bring 250 steps.
    EXPECT_EQ(counter.steps, 66);
    // The limit applies to unscaled time too: the long frame adds 1/3 and not 5.
    EXPECT_NEAR(world.time().unscaledTime, 1.0 + 0.25 + 1.0 / 3, 1e-5);
}

}  // namespace
