/*
 * Steps a real World frame by frame and compares the transforms of its objects at known moments of
 * their tweens. A test creates objects, starts tweens from named arguments, advances time with
 * run() or world.frame() and looks tweens up by id or by object. Quarter-second steps are exact in
 * a float, so many positions can be compared for equality. Captured warnings show whether the
 * arguments were accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "sdk/tween/tweens.hpp"

namespace {

using engine::GameObject;
using sdk::Tween;
using sdk::TweenArgs;
using sdk::Tweens;

class TweenTest : public ::testing::Test {
protected:
    // Runs frames of `dt` real seconds until `seconds` have passed.
    void run(float seconds, float dt = 0.25f) {
        // Adding 0.5 rounds to the nearest count, so a quotient just under a whole number does not
        // lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.frame(dt);
    }
    static float x(const GameObject& o) { return o.transform().localPosition().x; }
    // Linear over one second: with a target of 10, a quarter-second frame moves x by 2.5.
    static TweenArgs moveX(float to) { return {{"x", to}, {"time", 1}, {"easetype", "linear"}}; }

    // Declared before the tweens that are built on it, so it is destroyed after them.
    engine::World world;
    Tweens tweens{world};
    engine::LogCapture log;
};

TEST_F(TweenTest, MoveReachesTargetExactlyAtTime) {
    struct Case {
        // When false, x is a world coordinate: 3 less the parent's 10 gives a local -7.
        bool islocal;
        glm::vec3 local;  // expected local position at the end
    };
    // The parent stands at (10, 0, 0): a world target and a local one differ by that.
    for (const Case c : {Case{false, {-7.0f, 7.0f, 5.0f}}, Case{true, {3.0f, 7.0f, 5.0f}}}) {
        GameObject& parent = world.createObject("P");
        parent.transform().setLocalPosition({10, 0, 0});
        GameObject& o = world.createObject("O", &parent);
        o.transform().setLocalPosition({0, 7, 0});
        tweens.moveTo(o, {{"x", 3},
                          {"z", 5.0f},
                          {"time", 1.0},
                          {"easetype", "linear"},
                          {"islocal", c.islocal}});  // y not given: it stays
        // Sixty steps of a rounded 1/60 need not add up to exactly 1, yet the tween must still be
        // short of its target after 59 and precisely on it after 60.
        for (int i = 0; i < 59; ++i) world.frame(1 / 60.0f);
        EXPECT_NE(o.transform().localPosition(), c.local) << "islocal " << c.islocal;
        world.frame(1 / 60.0f);
        EXPECT_EQ(o.transform().localPosition(), c.local) << "islocal " << c.islocal;
        EXPECT_EQ(tweens.count(), 0);
        world.frame(1 / 60.0f);
        EXPECT_EQ(o.transform().localPosition(), c.local);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(TweenTest, RotateAndScaleReachTheirTargets) {
    GameObject& o = world.createObject("O");
    tweens.rotateTo(o, {{"y", 90}, {"time", 0.5f}, {"easetype", "easeOutBack"}, {"islocal", true}});
    tweens.scaleTo(o, {{"x", 2}, {"y", 3}, {"z", 4}, {"time", 0.5f}, {"easetype", "spring"}});
    run(0.25f);
    // Halfway through its time easeOutBack has already overshot, to about 1.088 of the 90 degrees.
    EXPECT_GT(o.transform().localEulerAngles().y, 45.0f);
    run(0.25f);
    const glm::vec3 e = o.transform().localEulerAngles();
    // Angles are read back from a rotation, so they are compared with a tolerance; the scale below
    // must match exactly.
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(2, 3, 4));

    // "rotation" turns every axis the x, y and z arguments leave alone.
    GameObject& r = world.createObject("R");
    // Both arguments name z: the single 30 wins over the 90 in the vector, and y takes the
    // vector's 45.
    tweens.rotateTo(r, {{"z", 30}, {"rotation", glm::vec3(0, 45, 90)}, {"time", 0.5f}});
    run(0.5f);
    EXPECT_NEAR(r.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(r.transform().eulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(TweenTest, EaseShapesTheMidpoint) {
    struct Case {
        // Holds either the name of an ease or an easing function, so linear is tried both ways.
        TweenArgs::Value ease;
        float mid;  // x halfway through a 0 -> 10 move
    };
    // The middle is ten times the eased half: easeInQuad gives 0.5 * 0.5 = 0.25, so 2.5;
    // easeOutBounce gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625. Upper and lower case in
    // a name make no difference.
    const Case cases[] = {
        {"linear", 5.0f},
        {sdk::easeLinear, 5.0f},
        {"easeInQuad", 2.5f},
        {"easeOutBack", 10.876975f},  // overshoots: 1 + 2.70158 (-1/2)^3 + 1.70158 (-1/2)^2
        {"backOut", 10.876975f},      // tweeny's own name
        {"EASEOUTBACK", 10.876975f},
        {"easeOutBounce", 7.65625f},
    };
    for (const Case& c : cases) {
        GameObject& o = world.createObject("O");
        tweens.moveTo(o, {{"x", 10}, {"time", 1}, {"easetype", c.ease}});
        run(0.5f);
        EXPECT_NEAR(x(o), c.mid, 1e-4f) << testing::PrintToString(c.ease.data.index());
        run(0.5f);
        EXPECT_EQ(x(o), 10.0f);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        const char* loop;
        std::vector<float> xs;  // x every quarter second, from 0.25 s
        bool running;           // still there at the end
    };
    // A loop shows its end, 10, for one frame and is at 2.5 on the next, so the jump back to 0 is
    // not seen. A pingPong is back at 0 after two seconds and sets out again.
    const Case cases[] = {
        {"none", {2.5f, 5, 7.5f, 10, 10, 10, 10, 10, 10}, false},
        {"loop", {2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10, 2.5f}, true},
        {"pingPong", {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f}, true},
    };
    for (const Case& c : cases) {
        GameObject& o = world.createObject(c.loop);
        const sdk::TweenId id = tweens.moveTo(o, moveX(10).set("loopType", c.loop));
        std::vector<float> seen;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            world.frame(0.25f);
            seen.push_back(x(o));
        }
        EXPECT_EQ(seen, c.xs) << c.loop;
        EXPECT_EQ(tweens.get(id) != nullptr, c.running) << c.loop;
    }
}

TEST_F(TweenTest, DelayChangedWhileWaiting) {
    GameObject& longer = world.createObject("longer");
    GameObject& shorter = world.createObject("shorter");
    const sdk::TweenId l = tweens.moveTo(longer, moveX(10).set("delay", 1));
    const sdk::TweenId s = tweens.moveTo(shorter, moveX(10).set("delay", 1));
    run(0.5f);
    ASSERT_TRUE(tweens.get(l)->waiting());
    // The new delay counts from the start of the tween, not from this call: of the 2 s, 0.5 have
    // passed.
    tweens.get(l)->setDelay(2);
    tweens.get(s)->setDelay(0.25f);  // already waited longer: starts on the next frame
    run(0.25f);
    // Only this frame's quarter second moves it; the time waited beyond the new delay is not made
    // up.
    EXPECT_EQ(x(shorter), 2.5f);
    run(0.75f);
    EXPECT_EQ(x(longer), 0.0f);
    EXPECT_TRUE(tweens.get(l)->waiting());
    run(1.0f);
    // 2.5 s in: 2 s of waiting and half of the move.
    EXPECT_EQ(x(longer), 5.0f);

    // In a loop the delay comes before every pass: the object rests at the end meanwhile.
    GameObject& o = world.createObject("loop");
    tweens.moveTo(o, moveX(10).set("delay", 0.5f).set("looptype", "loop"));
    run(1.5f);
    EXPECT_EQ(x(o), 10.0f);
    run(0.25f);
    EXPECT_EQ(x(o), 10.0f);
    run(0.5f);
    // 2.25 s in: 0.5 wait, 1 move, 0.5 wait and a quarter of the second pass.
    EXPECT_EQ(x(o), 2.5f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesUnlessIgnored) {
    GameObject& game = world.createObject("game");
    GameObject& real = world.createObject("real");
    tweens.moveTo(game, moveX(10));
    tweens.moveTo(real, moveX(10).set("ignoretimescale", true).set("delay", 0.25f));
    world.time().timeScale = 0.0f;
    run(0.75f);
    EXPECT_EQ(x(game), 0.0f);
    // The delay runs on real time too: 0.75 less 0.25 leaves half of the move.
    EXPECT_EQ(x(real), 5.0f);
    world.time().timeScale = 0.5f;
    run(1.0f);
    // One real second at half speed is 0.5 s of game time.
    EXPECT_EQ(x(game), 5.0f);
    EXPECT_EQ(x(real), 10.0f);
}

TEST_F(TweenTest, FindAndRemove) {
    GameObject& o = world.createObject("O");
    const sdk::TweenId firstMove = tweens.moveTo(o, moveX(10));
    const sdk::TweenId rotate = tweens.rotateTo(o, {{"y", 90}, {"time", 1}});
    tweens.scaleTo(o, {{"x", 2}, {"time", 1}});
    const sdk::TweenId move = tweens.moveTo(o, moveX(-10));  // replaces the first move

    EXPECT_EQ(tweens.get(firstMove), nullptr);
    std::vector<std::string> types;
    for (Tween* t : tweens.tweensOf(o)) types.push_back(t->type());
    // In order of creation; the second move stands last rather than in the place of the one it
    // replaced.
    EXPECT_EQ(types, (std::vector<std::string>{"rotate", "scale", "move"}));
    ASSERT_NE(tweens.find(o, "move"), nullptr);
    EXPECT_EQ(tweens.find(o, "move")->id(), move);
    EXPECT_EQ(tweens.find(o, "fade"), nullptr);

    run(0.5f);
    EXPECT_EQ(x(o), -5.0f);
    const glm::quat turned = o.transform().localRotation();
    EXPECT_TRUE(tweens.remove(rotate));
    EXPECT_FALSE(tweens.remove(rotate));
    run(0.5f);
    // A removed tween leaves the object where it stood, neither turned back nor finished.
    EXPECT_EQ(o.transform().localRotation(), turned);
    EXPECT_EQ(x(o), -10.0f);

    GameObject& other = world.createObject("other");
    tweens.moveTo(other, moveX(10).set("looptype", "loop"));
    tweens.moveTo(o, moveX(10).set("looptype", "loop"));
    tweens.scaleTo(o, {{"x", 3}, {"looptype", "pingPong"}});
    // The earlier move and scale have ended by now, so two looping tweens remain on this object;
    // the one on `other` must survive.
    EXPECT_EQ(tweens.removeAll(o), 2);
    EXPECT_EQ(tweens.count(), 1);
}

TEST_F(TweenTest, InactiveWaitsAndDestroyedIsDropped) {
    GameObject& o = world.createObject("O");
    tweens.moveTo(o, moveX(10));
    run(0.25f);
    o.setActive(false);
    run(1.0f);
    // The second spent inactive does not count towards the tween, which goes on from 2.5
    // afterwards.
    EXPECT_EQ(x(o), 2.5f);
    o.setActive(true);
    run(0.25f);
    EXPECT_EQ(x(o), 5.0f);
    world.destroy(o);
    world.frame(0.25f);
    EXPECT_EQ(tweens.count(), 0);

    // Freed by a scene switch, unmarked: the tween must not outlive its object.
    GameObject& gone = world.createObject("gone");
    const sdk::TweenId id = tweens.moveTo(gone, moveX(10));
    world.setScene(std::make_unique<engine::Scene>("next"));
    // Gone at once, before another frame runs; the frames below must not touch the freed object.
    EXPECT_EQ(tweens.get(id), nullptr);
    run(0.5f);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, BadArgumentsWarnOnceAndTheRestRuns) {
    struct Case {
        const char* name;
        TweenArgs::Value value;
    };
    const Case cases[] = {
        {"speed", 3},                       // unknown
        {"time", "fast"},                   // wrong type: the time falls back to 1 s
        {"delay", -1},                      // out of range
        {"easetype", "wobbly"},             // unknown ease
        {"looptype", true},                 // wrong type
        {"islocal", 1},                     // a number is no bool
        {"rotation", glm::vec3(0, 90, 0)},  // only rotate takes it
    };
    for (const Case& c : cases) {
        log.clear();
        GameObject& o = world.createObject("O");
        // The bad value is added to good arguments, or takes the place of one. The move must still
        // end at 10 after 1 s, so a refused delay means none and a refused ease still reaches the
        // target.
        tweens.moveTo(o, moveX(10).set(c.name, c.value));
        const auto warnings = log.texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(std::string("'") + c.name + "'"), std::string::npos)
            << warnings[0];
        run(1.0f);
        EXPECT_EQ(x(o), 10.0f) << c.name;
    }
}

}  // namespace
