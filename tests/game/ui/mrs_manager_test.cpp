/*
 * Checks how move, rotate and scale settings become running tweens. The fixture prepares an
 * inactive object, a test fills in the property blocks, and activating the object and stepping the
 * world starts the tweens, which are then looked up by type and inspected. Delays are covered as
 * well: a fixed one is applied once and clears its flag, while a random one keeps changing for as
 * long as the tween loops.
 */
#include "game/ui/mrs_manager.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "sdk/tween/tweens.hpp"

namespace {

using engine::GameObject;
using game::MRS_Manager;
using game::TweenEase;
using game::TweenLoop;
using game::TweenNow;

// The object is deactivated before the component is added, so nothing starts until a test has set
// the properties and activates it. Member order matters: the tween system is built on the world,
// so the world comes first.
struct Decoration {
    Decoration() {
        object.setActive(false);
        mrs = &object.addComponent<MRS_Manager>();
    }
    void run(float seconds, float dt = 1 / 60.0f) {
        // Rounds to the nearest whole number of frames, since a plain cast could lose one to float
        // error.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.frame(dt);
    }
    // Gives null when the object has no tween of that type, which tests use to tell that nothing
    // was started.
    sdk::Tween* tween(const char* type) const { return tweens.find(object, type); }

    engine::World world;
    sdk::Tweens tweens{world};
    GameObject& object = world.createObject("Decoration");
    MRS_Manager* mrs = nullptr;
};

TEST(UiBehaviourMrs, TablesCarryEveryArgumentUnderItsName) {
    // The capture has to exist before the tweens are started, as warnings about arguments that
    // were not understood are counted at the end.
    engine::LogCapture log;
    Decoration d;
    auto& m = d.mrs->movementProps;
    m.moveNow = TweenNow::yes;
    m.movePosition = {1, 2, 3};
    m.moveTime = 2;
    m.isLocal = true;
    m.easeType = TweenEase::easeOutBack;
    m.loopType = TweenLoop::pingPong;
    auto& r = d.mrs->rotationProps;
    r.rotateNow = TweenNow::yes;
    r.rotationType = game::RotationProperties::RotationType::rotations;
    r.rotationTime = 3;
    r.easeType = TweenEase::spring;
    r.loopType = TweenLoop::loop;
    r.ignoreTimeScale = true;
    auto& sc = d.mrs->scaleProps;
    // The scale block is switched off, so no scale tween may appear and its stored id must stay 0,
    // the value for no tween.
    sc.scaleNow = TweenNow::no;
    d.object.setActive(true);
    d.world.frame(1 / 60.0f);

    const sdk::Tween* move = d.tween("move");
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->time(), 2);
    EXPECT_TRUE(move->isLocal());
    EXPECT_EQ(move->ease(), sdk::findEase("easeOutBack"));
    EXPECT_EQ(move->loop(), sdk::Tween::Loop::PingPong);
    const sdk::Tween* rotate = d.tween("rotate");
    ASSERT_NE(rotate, nullptr);
    EXPECT_FLOAT_EQ(rotate->time(), 3);
    EXPECT_TRUE(rotate->ignoresTimeScale());
    EXPECT_EQ(rotate->ease(), sdk::findEase("spring"));
    EXPECT_EQ(rotate->loop(), sdk::Tween::Loop::Loop);
    EXPECT_EQ(d.tween("scale"), nullptr);
    EXPECT_EQ(d.mrs->moveTween, move->id());
    EXPECT_EQ(d.mrs->rotateTween, rotate->id());
    EXPECT_EQ(d.mrs->scaleTween, 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << "an argument was not understood";

    // The run lasts as long as moveTime, so the local y must have reached the 2 of movePosition.
    d.run(2.0f);
    EXPECT_NEAR(d.object.transform().localPosition().y, 2.0f, 1e-3f);
}

// With isOnEnable set, the tween exists as soon as the object is activated; without it, the tween
// appears only with the first frame. Switching the object off and on again then gives a new tween
// in the first case and keeps the old one in the second.
TEST(UiBehaviourMrs, OnEnableRestartsOnEveryEnablingOtherwiseOnce) {
    for (bool onEnable : {true, false}) {
        Decoration d;
        d.mrs->isOnEnable = onEnable;
        d.mrs->scaleProps.scaleNow = TweenNow::yes;
        d.mrs->scaleProps.scaleValue = {2, 2, 2};
        d.mrs->scaleProps.loopType = TweenLoop::loop;
        d.object.setActive(true);
        EXPECT_EQ(d.tween("scale") != nullptr, onEnable) << "before the start";
        d.world.frame(1 / 60.0f);
        ASSERT_NE(d.tween("scale"), nullptr);
        // The id is kept rather than the pointer, because a restart replaces the tween and only
        // the ids can be compared afterwards.
        const sdk::TweenId first = d.tween("scale")->id();
        d.object.setActive(false);
        d.object.setActive(true);
        d.world.frame(1 / 60.0f);
        ASSERT_NE(d.tween("scale"), nullptr);
        EXPECT_EQ(d.tween("scale")->id() != first, onEnable) << "onEnable " << onEnable;
    }
}

TEST(UiBehaviourMrs, FixedDelayIsSetOnceUnlessZeroOrRealTime) {
    struct Case {
        float value;
        bool ignoreTimeScale;
        float delay;        // the tween's delay after a while
        bool stillFlagged;  // canMove afterwards
    };
    // A delay of 0.5 reaches the tween and clears canMove. Zero also clears it but leaves the
    // delay at 0. With ignoreTimeScale the delay is not applied at all, so it stays 0 and canMove
    // remains set.
    for (const Case c : {Case{0.5f, false, 0.5f, false}, Case{0.0f, false, 0.0f, false},
                         Case{0.5f, true, 0.0f, true}}) {
        Decoration d;
        auto& m = d.mrs->movementProps;
        m.moveNow = TweenNow::yes;
        m.movePosition = {4, 0, 0};
        m.loopType = TweenLoop::loop;
        m.fixMoveDelay = true;
        m.fixMoveDelayValue = c.value;
        m.ignoreTimeScale = c.ignoreTimeScale;
        d.object.setActive(true);
        // Checked before any frame has run: a zero value must clear the flag during activation
        // itself.
        if (c.value == 0.0f) {
            EXPECT_FALSE(d.mrs->canMove) << "a zero delay ends the loop at once";
        }
        d.run(0.1f);
        ASSERT_NE(d.tween("move"), nullptr);
        EXPECT_FLOAT_EQ(d.tween("move")->delay(), c.delay) << c.value << " " << c.ignoreTimeScale;
        EXPECT_EQ(d.mrs->canMove, c.stillFlagged) << c.value << " " << c.ignoreTimeScale;
    }
}

TEST(UiBehaviourMrs, RandomDelayPicksANewValueEachCycle) {
    // A fixed seed makes the drawn delays the same on each run, so the count of distinct values
    // below is repeatable.
    engine::Random::seed(7);
    Decoration d;
    auto& s = d.mrs->scaleProps;
    s.scaleNow = TweenNow::yes;
    s.scaleValue = {2, 2, 2};
    s.scaleTime = 0.5f;
    s.loopType = TweenLoop::loop;
    s.randomScaleDelay = true;
    s.minScaleDelayValue = 0;
    s.maxScaleDelayValue = 2;
    d.object.setActive(true);
    std::set<float> delays;
    // 1800 frames are 30 s. A cycle takes 0.5 s of scaling plus at most about 2 s of delay, so
    // some twelve cycles fit, well above the five distinct delays asked for. The set drops the
    // repeats seen from frame to frame within one cycle.
    for (int i = 0; i < 60 * 30; ++i) {
        d.world.frame(1 / 60.0f);
        const float delay = d.tween("scale")->delay();
        EXPECT_GE(delay, 0.0f);
        EXPECT_LE(delay, 2.01f);
        delays.insert(delay);
    }
    EXPECT_TRUE(d.mrs->canScale);
    EXPECT_GE(delays.size(), 5u);
}

// Each handler clears the opposite flag, so the option whose handler ran last wins. The handlers
// are called by hand here, after both flags have been set.
TEST(UiBehaviourMrs, FixedAndRandomDelaysExcludeEachOther) {
    game::RotationProperties r;
    r.fixRotationDelay = true;
    r.randomRotationDelay = true;
    r.OnRandomChange();
    EXPECT_FALSE(r.fixRotationDelay);
    r.fixRotationDelay = true;
    r.OnFixChange();
    EXPECT_FALSE(r.randomRotationDelay);
    EXPECT_TRUE(r.fixRotationDelay);
}

}  // namespace
