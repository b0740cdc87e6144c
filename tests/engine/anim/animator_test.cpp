/*
 * Tests the Animator component, mostly by playing one fixture controller in a real World and
 * advancing it in fixed time steps. Tests change parameters or call play, run frames, then read
 * the state, normalised time, pose or log. The event handler puts what fires into a list on the
 * fixture, with the frame number, so order, count and timing can be checked. Parameters take
 * effect in the next frame, whereas play acts at once. The expected numbers depend on clip lengths
 * and keys in the fixture files.
 */
#include "engine/anim/animator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "fixture_root.hpp"

namespace {

using engine::AnimationEvent;
using engine::Animator;
using engine::LogLevel;

// One event as the handler saw it. The argument is empty when the event carries no integer, and
// the defaulted comparison lets a whole list be checked at once.
struct Fired {
    std::string function;
    std::optional<int> argument;
    int64_t frame;
    bool operator==(const Fired&) const = default;
};

class AnimAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = &world.createObject("Runner").addComponent<Animator>("anim/runner.json");
        animator->setEventHandler([this](const AnimationEvent& e) {
            fired.push_back({e.function, e.intArgument, world.time().frameCount});
        });
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) world.frame(dt);
    }
    std::vector<std::string> functions() const {
        std::vector<std::string> out;
        for (const auto& f : fired) out.push_back(f.function);
        return out;
    }

    // Declared before the world so that the assets folder is switched before anything loads, and
    // restored after the world is gone.
    FixtureRoot root;
    engine::World world;
    Animator* animator = nullptr;
    std::vector<Fired> fired;
};

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the limit allows
// about half a degree.
bool sameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

TEST_F(AnimAnimatorTest, StartsInDefaultStateWithDefaults) {
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_TRUE(animator->hasParameter("Hurding"));
    EXPECT_FALSE(animator->hasParameter("Jump"));
}

TEST_F(AnimAnimatorTest, ParameterDrivenTransitions) {
    struct Case {
        const char* what;
        const char* from;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"bool if", "Run", [](Animator& a) { a.setBool("Crawling", true); }, "Crawl"},
        {"bool ifNot", "Crawl", [](Animator&) {}, "Run"},
        {"float greater", "Run", [](Animator& a) { a.setFloat("Forward", 0.6f); }, "Sprint"},
        {"greater is strict", "Run", [](Animator& a) { a.setFloat("Forward", 0.5f); }, "Run"},
        {"float less", "Sprint", [](Animator& a) { a.setFloat("Forward", 0.4f); }, "Run"},
        {"float not less", "Sprint", [](Animator& a) { a.setFloat("Forward", 0.7f); }, "Sprint"},
        {"any state", "Crawl",
         [](Animator& a) {
             a.setBool("Crawling", true);
             a.setBool("Dead", true);
         },
         "Dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one animator, so a Crawling or Dead left over from the previous case
        // would set off a transition in this one.
        for (const char* p : {"Crawling", "Dead"}) animator->setBool(p, false);
        animator->setFloat("Forward", 0.0f);
        animator->play(c.from);
        c.set(*animator);
        frames(1, 0.1f);
        EXPECT_EQ(animator->currentState(), c.expected);
        // It then stays and plays on; an "any" transition must not restart its own target.
        frames(2, 0.1f);
        EXPECT_EQ(animator->currentState(), c.expected);
        // Three frames of 0.1 s have passed. A state re-entered on each frame would still be near
        // zero here.
        EXPECT_GT(animator->normalizedTime(), 0.05f);
    }
}

TEST_F(AnimAnimatorTest, TriggerIsConsumedOnceAndWaitsForAUser) {
    // Crawl has no transition that reads the trigger: it stays set.
    animator->play("Crawl");
    // Crawl leaves for Run as soon as Crawling is false, so it has to be true for the state to
    // hold.
    animator->setBool("Crawling", true);
    animator->setTrigger("Hurding");
    frames(3, 0.1f);
    EXPECT_EQ(animator->currentState(), "Crawl");
    EXPECT_TRUE(animator->getBool("Hurding"));

    // Two frames are needed because one frame takes one transition: the first reaches Run, the
    // second lets Run read the trigger that was still set.
    animator->setBool("Crawling", false);
    frames(1, 0.1f);  // Crawl -> Run
    frames(1, 0.1f);  // Run uses the trigger
    EXPECT_EQ(animator->currentState(), "Hurding");
    EXPECT_FALSE(animator->getBool("Hurding"));

    frames(20, 0.1f);  // back to Run at the exit time, and no second hurdle
    EXPECT_EQ(animator->currentState(), "Run");
    // A trigger left set would send Run into Hurding again within these 2 s, giving a second
    // HurdleStart.
    EXPECT_EQ(std::count_if(fired.begin(), fired.end(),
                            [](const Fired& f) { return f.function == "HurdleStart"; }),
              1);

    animator->setTrigger("Hurding");
    animator->resetTrigger("Hurding");
    frames(2, 0.1f);
    EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimAnimatorTest, ExitTimeLeavesAtItsNormalisedTime) {
    animator->play("Hurding");  // 0.5 s clip, exit at 0.9 -> 0.45 s
    // 43 frames make 0.43 s, and 0.43 / 0.5 = 0.86, just short of the exit. Four more reach 0.47
    // s, past 0.45 s.
    frames(43, 0.01f);
    EXPECT_EQ(animator->currentState(), "Hurding");
    EXPECT_NEAR(animator->normalizedTime(), 0.86f, 1e-4);
    frames(4, 0.01f);
    // The target counts as the current state from the start of the fade, while the fade itself is
    // still running.
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_TRUE(animator->isInTransition());
    frames(1, 0.11f);
    EXPECT_FALSE(animator->isInTransition());
}

TEST_F(AnimAnimatorTest, PlayJumpsToStartAndWarnsOnUnknownState) {
    engine::LogCapture log;
    // The path may also be set after the component is attached.
    auto& late = world.createObject("Late").addComponent<Animator>();
    late.controller = "anim/runner.json";
    late.play("Crawl");
    late.setBool("Crawling", true);
    EXPECT_EQ(late.currentState(), "Crawl");
    frames(3, 0.1f);
    EXPECT_NEAR(late.normalizedTime(), 0.3f, 1e-4);
    late.play("Crawl");
    EXPECT_FLOAT_EQ(late.normalizedTime(), 0.0f);

    animator->setTrigger("Hurding");
    // This short frame begins the crossfade without finishing it, so that play has a fade to cut
    // off.
    frames(1, 0.02f);
    ASSERT_TRUE(animator->isInTransition());
    animator->play("Sprint");
    EXPECT_EQ(animator->currentState(), "Sprint");
    EXPECT_FALSE(animator->isInTransition());

    // An unknown name leaves the current state alone, and asking twice logs one warning.
    animator->play("Fly");
    animator->play("Fly");
    EXPECT_EQ(animator->currentState(), "Sprint");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Fly"));
}

TEST_F(AnimAnimatorTest, EventsFireOncePerPassAcrossLoops) {
    frames(25, 0.1f);  // 2.5 s of a 1 s looping clip
    // The clip wraps every ten frames, so each event comes back ten frames later: 3, 13, 23 and 8,
    // 18.
    const std::vector<Fired> expected = {{"FootLeft", {}, 3},
                                         {"FootRight", 3, 8},
                                         {"FootLeft", {}, 13},
                                         {"FootRight", 3, 18},
                                         {"FootLeft", {}, 23}};
    EXPECT_EQ(fired, expected);
}

TEST_F(AnimAnimatorTest, LongFrameFiresEveryEventPassedInOrder) {
    animator->speed = 6.0f;
    frames(1, 1.0f / 3);  // 2 s of clip in one frame
    EXPECT_EQ(functions(),
              (std::vector<std::string>{"FootLeft", "FootRight", "FootLeft", "FootRight"}));
}

TEST_F(AnimAnimatorTest, NonLoopingEventsFireOnceIncludingAtTimeZero) {
    animator->play("Hurding");
    // This first step covers 0 to 0.01 s and must include the event at its very start.
    frames(1, 0.01f);
    EXPECT_EQ(functions(), std::vector<std::string>{"HurdleStart"});
    frames(30, 0.1f);  // past the end, through the crossfade back to Run
    // Run's footsteps land in the same list after the fade, so only the two Hurding events are
    // counted.
    auto hurdle = std::count_if(fired.begin(), fired.end(), [](const Fired& f) {
        return f.function == "HurdleStart" || f.function == "Land";
    });
    EXPECT_EQ(hurdle, 2);
}

TEST_F(AnimAnimatorTest, WithoutHandlerEventsGoThroughSendMessage) {
    engine::LogCapture log;
    animator->setEventHandler(nullptr);
    frames(25, 0.1f);
    // Nothing on the object takes FootLeft: said once, not once per step.
    const auto warnings = log.texts(LogLevel::Warning);
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](const std::string& w) { return w.find("FootLeft") != std::string::npos; }),
        1);
}

TEST_F(AnimAnimatorTest, PoseInterpolatesBetweenKeyframes) {
    frames(1, 0.25f);  // halfway from the key at 0 to the key at 0.5
    const engine::PartPose* leg = animator->pose().find("LeftLeg");
    ASSERT_NE(leg, nullptr);
    EXPECT_TRUE(leg->hasPosition);
    EXPECT_NEAR(leg->position.y, 1.0f, 1e-5);
    EXPECT_TRUE(sameRotation(leg->rotation, engine::quatFromEuler({45, 0, 0})));
    // A part the clip does not animate is absent from the pose, not present with default values.
    EXPECT_EQ(animator->pose().find("Body"), nullptr);
}

TEST_F(AnimAnimatorTest, CrossfadeBlendsBothStates) {
    animator->setTrigger("Hurding");
    frames(1, 0.1f);   // Run to 0.1 s, then the 0.1 s fade to Hurding begins
    frames(1, 0.05f);  // halfway: Run at 0.15 s (y 0.96), Hurding at 0.05 s (y 0.6)
    const engine::Pose& mid = animator->pose();
    // Equal weights: (0.96 + 0.6) / 2 = 0.78.
    EXPECT_NEAR(mid.find("LeftLeg")->position.y, 0.78f, 1e-4);
    // Run turns 45 degrees in 0.25 s, so 0.15 s gives 27.
    const glm::quat run = engine::quatFromEuler({27, 0, 0});
    const glm::quat hurdle = engine::quatFromEuler({0, 0, 9});
    EXPECT_TRUE(sameRotation(mid.find("LeftLeg")->rotation, glm::slerp(run, hurdle, 0.5f)));
    ASSERT_NE(mid.find("Body"), nullptr);  // only Hurding has it
    EXPECT_NEAR(mid.find("Body")->position.y, 1.0f, 1e-5);

    frames(1, 0.06f);
    EXPECT_FALSE(animator->isInTransition());
    // The fade is over at 0.05 + 0.06 = 0.11 s into Hurding, where the leg's height is that
    // state's alone: 0.72.
    EXPECT_NEAR(animator->pose().find("LeftLeg")->position.y, 0.5f + 0.11f * 2, 1e-4);
}

TEST_F(AnimAnimatorTest, TimeScaleZeroFreezes) {
    frames(1, 0.1f);
    const float before = animator->normalizedTime();
    const float legY = animator->pose().find("LeftLeg")->position.y;
    world.time().timeScale = 0.0f;
    // Set while time stands still: the trigger must survive the ten frozen frames and act on the
    // first moving one.
    animator->setTrigger("Hurding");
    frames(10, 0.1f);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
    EXPECT_FLOAT_EQ(animator->pose().find("LeftLeg")->position.y, legY);
    EXPECT_TRUE(fired.empty());

    world.time().timeScale = 1.0f;
    frames(1, 0.1f);
    EXPECT_EQ(animator->currentState(), "Hurding");
}

TEST_F(AnimAnimatorTest, UnknownParameterWarnsOncePerName) {
    engine::LogCapture log;
    animator->setFloat("Nope", 1.0f);
    animator->setFloat("Nope", 2.0f);
    animator->setTrigger("Nope");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    animator->setFloat("Crawling", 1.0f);  // a bool: refused, named
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.contains("Crawling"));
    EXPECT_FALSE(animator->getBool("Crawling"));
    EXPECT_FLOAT_EQ(animator->getFloat("Nope"), 0.0f);
}

TEST_F(AnimAnimatorTest, LoadErrorIsLoggedOnceAndAnimatorStaysInert) {
    engine::LogCapture log;
    auto& broken = world.createObject("Broken").addComponent<Animator>("anim/bad_clip_ref.json");
    broken.setBool("Anything", true);
    broken.play("Run");
    // Setting, playing and three frames all meet the failed load, yet it is reported once.
    frames(3, 0.1f);
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The single message must lead from the object through the controller and its field to the
    // clip file and the field at fault in it.
    for (const char* f :
         {"Broken", "anim/bad_clip_ref.json", "'clip'", "anim/clips/bad_event.json", "'time'"})
        EXPECT_NE(errors[0].find(f), std::string::npos) << f << " not in: " << errors[0];
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(broken.currentState(), "");
    EXPECT_TRUE(broken.pose().parts.empty());
}

}  // namespace
