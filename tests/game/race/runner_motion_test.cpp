// The runner's main paths: running, coasting and braking, the AI's start hold, the human's tap
// against its hold, and the sound setting read at start-up.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "game/state/save_data.hpp"
#include "runner_fixture.hpp"

namespace {

using game::BaseBehaviour;
using racetest::RunnerWorld;

constexpr float kStep = 0.02f;  // one frame, one physics step
constexpr float kEps = 1e-4f;

float forwardParameter(BaseBehaviour& r) { return r.m_Animator->getFloat("Forward"); }

TEST(RunnerLocomotion, RunsCoastsOrBrakesByItsState) {
    enum class Branch { Run, Coast, Brake };
    struct Case {
        const char* what;
        bool play, running, inAction, exited, finished;
        Branch expected;
    };
    const Case cases[] = {
        {"racing and wanting to run", true, true, false, true, false, Branch::Run},
        {"before the first tap", false, true, false, true, false, Branch::Brake},
        {"after the finish", true, true, false, true, true, Branch::Brake},
        {"held outside every action area", true, false, false, true, false, Branch::Brake},
        {"held inside an action area", true, false, false, false, false, Branch::Coast},
        {"carried by an action's impulse", true, true, true, false, false, Branch::Coast},
        {"held while an action carries it", true, false, true, true, false, Branch::Coast},
        {"an action's motion after the race", false, true, true, false, false, Branch::Brake},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld w;
        auto& r = w.runner<game::AIManager>();  // no input to read: the flags stay as set
        r.startDelay = 1.0f;                    // past the AI's start hold
        GameManager::Instance().playTime = c.play;
        r.isRunning = c.running;
        r.inAction = c.inAction;
        r.isExit = c.exited;
        r.isFinished = c.finished;
        r.m_Magnitude = 0.6f;
        const glm::vec3 before(1.0f, 2.0f, 3.0f);
        r.m_Rigidbody->setVelocity(before);
        r.LocoMotions();
        const glm::vec3 v = r.m_Rigidbody->velocity();
        switch (c.expected) {
            case Branch::Run:  // forward at running speed, "Forward" at 1
                EXPECT_LT(glm::distance(v, r.transform().forward() * r.moveSpeed), kEps);
                EXPECT_FLOAT_EQ(forwardParameter(r), 1.0f);
                break;
            case Branch::Coast:  // the velocity is the physics', "Forward" keeps its value
                EXPECT_LT(glm::distance(v, before), kEps);
                EXPECT_FLOAT_EQ(forwardParameter(r), 0.6f);
                break;
            case Branch::Brake:  // the default factor stops it within the step
                EXPECT_LT(glm::length(v), kEps);
                EXPECT_FLOAT_EQ(r.m_Magnitude, 0.0f);
                EXPECT_FLOAT_EQ(forwardParameter(r), 0.0f);
                break;
        }
    }
}

TEST(RunnerLocomotion, OffTheGroundTheExtraGravityIsScaledByTheRunningSpeed) {
    RunnerWorld w;
    auto& r = w.runner();
    GameManager::Instance().playTime = true;
    r.m_Gravity = {0.0f, -0.5f, 0.0f};
    r.LocoMotions();
    EXPECT_LT(glm::distance(r.m_Rigidbody->velocity(),
                            (r.transform().forward() + r.m_Gravity) * r.moveSpeed),
              kEps);
}

TEST(RunnerAi, StandsItsFirstThreeTenthsOfRunningOnceWhileTheHumanStartsAtOnce) {
    RunnerWorld w;
    w.ground();
    auto& human = w.runner<game::PlayerManager>("Human");
    auto& ai = w.runner<game::AIManager>("AI", {2, 0, 0});
    GameManager::Instance().playTime = true;
    w.frames(1, kStep);
    EXPECT_GT(human.transform().position().z, 0.1f);
    w.frames(13, kStep);  // 0.28 s in
    EXPECT_NEAR(ai.transform().position().z, 0.0f, 1e-3);
    w.frames(4, kStep);  // past 0.3 s it runs
    EXPECT_GT(ai.transform().position().z, 0.1f);
    // The hold is spent: stopped and started again, the AI runs on at once.
    GameManager::Instance().playTime = false;
    w.frames(5, kStep);
    GameManager::Instance().playTime = true;
    const float stoppedAt = ai.transform().position().z;
    w.frames(2, kStep);
    EXPECT_GT(ai.transform().position().z, stoppedAt + 0.1f);
}

TEST(PlayerInput, ATapInsideAnActionAreaActsAndAHoldElsewhereStops) {
    RunnerWorld w;
    w.ground();
    engine::Input& input = w.runtime.input;
    auto& r = w.runner();
    GameManager::Instance().playTime = true;
    w.frames(10, kStep);
    ASSERT_GT(r.m_Rigidbody->velocity().z, 7.0f);

    // Outside an action area a hold brakes and letting go runs again.
    input.press();
    w.frames(2, kStep);
    EXPECT_FALSE(r.isRunning);
    EXPECT_LT(std::abs(r.m_Rigidbody->velocity().z), 0.05f);
    input.release();
    w.frames(2, kStep);
    EXPECT_TRUE(r.isRunning);
    EXPECT_GT(r.m_Rigidbody->velocity().z, 7.0f);

    // Inside one the touch performs the armed action instead, and holding on only coasts.
    r.onTriggerEnter(w.volume("Hurding", {0, 1, 500}));
    input.press();
    w.frames(1, kStep);
    EXPECT_TRUE(r.inAction);
    EXPECT_EQ(r.playerAction, BaseBehaviour::PlayerActions::None);
    EXPECT_GT(r.m_Rigidbody->velocity().y, 3.0f);  // the hurdle's lift
    w.frames(5, kStep);
    EXPECT_TRUE(r.isRunning);  // a hold while acting never stops it

    ASSERT_EQ(w.controller->grades.size(), 1u);

    // After the action a second tap in the area has nothing to perform.
    input.release();
    w.frames(1, kStep);
    r.inAction = false;
    input.press();
    w.frames(1, kStep);
    EXPECT_FALSE(r.inAction);
    EXPECT_EQ(w.controller->grades.size(), 1u);
}

TEST(PlayerInput, TheFirstTapStartsTheRunnerWhenTheFingerLifts) {
    RunnerWorld w;
    w.ground();
    engine::Input& input = w.runtime.input;
    auto& r = w.runner();
    input.press();  // the tap that starts the race
    w.frames(1, kStep);
    GameManager::Instance().playTime = true;
    w.frames(5, kStep);
    EXPECT_NEAR(r.transform().position().z, 0.0f, 1e-3);  // stays put while the finger is down
    input.release();
    w.frames(3, kStep);
    EXPECT_GT(r.transform().position().z, 0.1f);
}

TEST(RunnerSound, TheSoundSettingAtStartUpMutesTheRunnerForGood) {
    for (const bool sound : {true, false}) {
        RunnerWorld w;
        SaveData::Instance().isSound = sound;
        auto& r = w.runner();
        ASSERT_NE(r._Audio, nullptr);
        EXPECT_EQ(r._Audio->mute, !sound);
        SaveData::Instance().isSound = !sound;  // the runner never reads it again
        w.frames(3, kStep);
        EXPECT_EQ(r._Audio->mute, !sound);
    }
}

}  // namespace
