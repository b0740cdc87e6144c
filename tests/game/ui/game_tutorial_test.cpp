/*
 * Drives a two-step tutorial through a small fixture and checks which panels are up after each
 * call. ShowInstruction closes a step only when its number equals x and the step is already
 * showing; the next step then appears by itself after a wait measured in world frames. Hence the
 * tests alternate between calls and runs of frames.
 */
#include "game/ui/game_tutorial.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

using engine::GameObject;
using game::GameTutorial;

// The host stays inactive while its fields are filled in, so the component is first enabled with
// both instructions and the panel in place. The world is declared before the references because
// their initialisers create objects in it.
struct Tutorial {
    Tutorial() {
        for (GameObject* p : {&first, &second}) p->setActive(false);
        panel.setActive(false);
        host.setActive(false);
        tutorial = &host.addComponent<GameTutorial>();
        tutorial->Instruction = {&first, &second};
        tutorial->MsgPanel = &panel;
        host.setActive(true);
        world.frame(0.1f);
    }
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so 2.8 s gives 28 frames
        // even if the float division lands just below 28.
        for (int i = 0, n = static_cast<int>(seconds / 0.1f + 0.5f); i < n; ++i) world.frame(0.1f);
    }

    engine::World world;
    GameObject& host = world.createObject("Tutorial");
    GameObject& panel = world.createObject("MsgPanel");
    GameObject& first = world.createObject("First");
    GameObject& second = world.createObject("Second");
    GameTutorial* tutorial = nullptr;
};

TEST(UiBehaviourTutorial, StepsGoStrictlyInOrderAndEndAfterTheLast) {
    Tutorial t;
    EXPECT_TRUE(t.panel.activeSelf());
    EXPECT_TRUE(t.first.activeSelf());
    EXPECT_TRUE(t.tutorial->nextMsg);
    EXPECT_EQ(t.tutorial->x, 1);

    t.tutorial->ShowInstruction(2);  // not the current step
    EXPECT_TRUE(t.first.activeSelf());
    EXPECT_EQ(t.tutorial->x, 1);

    t.world.time().timeScale = 0.0f;  // the panel paused the race
    t.tutorial->ShowInstruction(1);
    EXPECT_FLOAT_EQ(t.world.time().timeScale, 1.0f);
    EXPECT_FALSE(t.panel.activeSelf());
    EXPECT_FALSE(t.first.activeSelf());
    EXPECT_EQ(t.tutorial->x, 2);
    t.tutorial->ShowInstruction(1);  // twice
    t.tutorial->ShowInstruction(2);  // too early: the next panel is not up yet
    EXPECT_EQ(t.tutorial->x, 2);

    // The second step is still hidden 2.8 s after the first was closed and up by 3.1 s, which
    // brackets the wait without fixing its exact frame.
    t.run(2.8f);
    EXPECT_FALSE(t.second.activeSelf());
    t.run(0.3f);
    EXPECT_TRUE(t.second.activeSelf());
    EXPECT_TRUE(t.panel.activeSelf());

    t.tutorial->ShowInstruction(2);
    EXPECT_FALSE(t.second.activeSelf());
    t.run(5.0f);
    EXPECT_FALSE(t.panel.activeSelf());
    EXPECT_FALSE(t.first.activeSelf());
    EXPECT_FALSE(t.second.activeSelf());
    EXPECT_FALSE(t.tutorial->nextMsg);
}

}  // namespace
