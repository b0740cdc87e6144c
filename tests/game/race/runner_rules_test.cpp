// The runner's rules: actions and grades, trigger volumes, turns, finish, death and reset.
#include <gtest/gtest.h>

#include "engine/io/instantiate.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "runner_fixture.hpp"

namespace {

using game::BaseBehaviour;
using Action = BaseBehaviour::PlayerActions;
using Zone = BaseBehaviour::PlayerZone;
using racetest::RunnerWorld;

// Tolerance for velocities, which come out of vector arithmetic and may be off by a rounding
// error. Plain products such as base speed times factor are compared with EXPECT_FLOAT_EQ instead.
constexpr float kEps = 1e-4f;

// A row arms an action by sending the runner into the volume with that tag, optionally adds the
// bad grade, and then calls PerformAction directly. No frame runs between the zeroed velocity and
// the reading, so neither gravity nor running adds to the measured impulse. A bad hurdle, for
// example, must read (0, 0.1, 4): almost no lift, but a strong push forward into the obstacle.
TEST(RunnerActions, EachActionGivesItsImpulseSpeedAndAnimatorChange) {
    struct Case {
        const char* tag;
        bool bad;
        glm::vec3 impulse;  // up (y) and forward (z) for a runner facing +z
        // PerformAction itself ends the action for a slide or crawl that is not bad. In the other
        // rows inAction must still be set when the call returns.
        bool stillInAction;
        float speedFactor;    // moveSpeed / base
        float gravityFactor;  // gravityMultiplier / base
    };
    const Case cases[] = {
        {"Hurding", false, {0, 4, 1}, true, 1, 1},
        {"Hurding", true, {0, 0.1f, 4}, true, 1, 1},
        {"Sliding", false, {0, 0, 0}, false, 1, 1},
        {"Sliding", true, {0, 0, 4}, true, 1, 1},
        {"Crawling", false, {0, 0, 0}, false, 0.5f, 1},
        {"Crawling", true, {0, 0, 5}, true, 0.5f, 1},
        {"Jump", false, {0, 6, 4}, true, 1, 0.5f},
        {"Jump", true, {0, 6, 0.8f}, true, 1, 0.5f},
        {"Swiming", false, {0, 4, 1.5f}, true, 0.3f, 1},
        {"Swiming", true, {0, 4, 1.5f}, true, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.bad ? " bad" : " not bad"));
        RunnerWorld w;
        auto& runner = w.runner();
        runner.onTriggerEnter(w.volume(c.tag));
        // The grade zone has to come before inAction is set, because a zone entered while acting
        // is ignored and the row would then test the wrong grade.
        if (c.bad) runner.onTriggerEnter(w.volume("BadZone"));
        // Starting from rest makes the velocity read below equal to the impulse alone.
        runner.m_Rigidbody->setVelocity(glm::vec3(0.0f));
        runner.inAction = true;
        runner.PerformAction();
        const glm::vec3 v = runner.m_Rigidbody->velocity();
        EXPECT_NEAR(v.x, c.impulse.x, kEps);
        EXPECT_NEAR(v.y, c.impulse.y, kEps);
        EXPECT_NEAR(v.z, c.impulse.z, kEps);
        EXPECT_EQ(runner.inAction, c.stillInAction);
        // Speed depends on the action and not on the grade: both crawl rows halve the base speed
        // and both swim rows cut it to 0.3 of the base.
        EXPECT_FLOAT_EQ(runner.moveSpeed, runner.baseMoveSpeed * c.speedFactor);
        EXPECT_FLOAT_EQ(runner.gravityMultiplier, runner.baseGravityMultiplier * c.gravityFactor);
        // The armed action is used up by the call, even in the rows where inAction stays true.
        EXPECT_EQ(runner.playerAction, Action::None);
        // Copied into a std::string so that == compares the characters; on the raw const char* it
        // would compare addresses.
        const std::string tag = c.tag;
        if (tag == "Crawling" || tag == "Swiming") {
            EXPECT_TRUE(runner.m_Animator->getBool(tag));
        }
    }
}

// Both kinds of runner go through identical steps in one world, so a single recorded grade shows
// that the AI runner's move was not reported. The text and colour then have to match the zone the
// human entered.
TEST(RunnerActions, TheHumanRunnerAloneIsGradedAndToldToTheController) {
    struct Case {
        const char* zone;
        const char* text;
        glm::vec4 color;
    };
    const Case cases[] = {{"PerfectZone", "PERFECT!", {0, 1, 0, 1}},
                          {"GoodZone", "GOOD!", {0, 1, 1, 1}},
                          {"BadZone", "BAD!", {1, 0, 0, 1}}};
    for (const Case& c : cases) {
        RunnerWorld w;
        auto& human = w.runner<game::PlayerManager>("Human");
        auto& ai = w.runner<game::AIManager>("AI", {2, 0, 0});
        // The casts give the braced list one element type; from two different pointer types the
        // loop could not deduce it.
        for (BaseBehaviour* r :
             {static_cast<BaseBehaviour*>(&human), static_cast<BaseBehaviour*>(&ai)}) {
            r->onTriggerEnter(w.volume("Hurding"));
            r->onTriggerEnter(w.volume(c.zone));
            r->inAction = true;
            r->PerformAction();
        }
        ASSERT_EQ(w.controller->grades.size(), 1u) << c.zone;
        EXPECT_EQ(w.controller->grades[0].text, c.text);
        EXPECT_EQ(w.controller->grades[0].color, c.color);
        EXPECT_TRUE(ai.actionString.empty());
    }
    // Acting outside any zone repeats the last grade; before any grade that is empty.
    RunnerWorld w;
    // This human has entered an action area but no grade zone, so there is no earlier text or
    // colour to repeat. The controller is still told once, with an empty string and a zero colour.
    auto& human = w.runner();
    human.onTriggerEnter(w.volume("Sliding"));
    human.inAction = true;
    human.PerformAction();
    ASSERT_EQ(w.controller->grades.size(), 1u);
    EXPECT_EQ(w.controller->grades[0].text, "");
    EXPECT_EQ(w.controller->grades[0].color, glm::vec4(0.0f));
}

// Two things must hold after the call: the action is still armed, so it was not used up, and the
// velocity is still zero, so no impulse was given.
TEST(RunnerActions, ARunnerWithoutAnAnimatorNeverActs) {
    RunnerWorld w;
    auto& runner = w.runner();
    runner.onTriggerEnter(w.volume("Hurding"));
    runner.m_Animator = nullptr;
    runner.m_Rigidbody->setVelocity(glm::vec3(0.0f));
    runner.PerformAction();
    EXPECT_EQ(runner.playerAction, Action::Hurding);
    EXPECT_NEAR(glm::length(runner.m_Rigidbody->velocity()), 0.0f, kEps);
}

// A clip hands control back to the action it plays for; one still playing when the section's
// exit has reset the runner leaves its gravity on.
TEST(RunnerActions, AHandBackFromAnActionOfASectionAlreadyLeftLeavesGravityOn) {
    // FreezY is the hand-back. It may switch gravity off only while the action it belongs to is
    // still the current one; otherwise a late clip would leave a runner floating in the next
    // section.
    struct Case {
        const char* what;
        bool act, resetBeforeHandBack, gravityAfter;
    };
    const Case cases[] = {
        {"hand-back of the action in progress", true, false, false},
        {"hand-back after the section's exit", true, true, true},
        {"hand-back with no action at all", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld w;
        auto& runner = w.runner();
        runner.onTriggerEnter(w.volume("Sliding"));
        // Set in all three rows, including the one that never performs the action. That row
        // therefore shows that inAction alone is not enough for FreezY to take gravity away.
        runner.inAction = true;
        if (c.act) runner.PerformAction();
        // The exit comes between the action and its hand-back, which is the order that arises when
        // a clip outlasts its section.
        if (c.resetBeforeHandBack) runner.onTriggerEnter(w.volume("Exit"));
        runner.FreezY();
        // The runner's own flag and the rigidbody's setting are checked together, since they have
        // to agree.
        EXPECT_EQ(runner.applyGravity, c.gravityAfter);
        EXPECT_EQ(runner.m_Rigidbody->useGravity, c.gravityAfter);
    }
}

TEST(RunnerTriggers, ZonesAndGuards) {
    RunnerWorld w;
    auto& r = w.runner();
    // Each kind of zone counts once; a later zone of another kind replaces the earlier one.
    r.onTriggerEnter(w.volume("Swiming"));
    // Good is taken first, Perfect replaces it, and the second Good is dropped because that kind
    // has already counted. The result is therefore PerfectZone, not the zone entered last.
    for (const char* z : {"GoodZone", "PerfectZone", "GoodZone"}) r.onTriggerEnter(w.volume(z));
    EXPECT_EQ(r.playerZone, Zone::PerfectZone);
    EXPECT_TRUE(r.isSwimig);
    r.onTriggerEnter(w.volume("BadZone"));
    EXPECT_EQ(r.playerZone, Zone::BadZone);
    EXPECT_FALSE(r.isSwimig);  // so a dead zone now kills
    // A zone entered while acting changes nothing.
    r.ResetValues();
    r.onTriggerEnter(w.volume("Hurding"));
    r.inAction = true;
    r.onTriggerEnter(w.volume("PerfectZone"));
    // FreeZone proves two things at once: ResetValues cleared the earlier BadZone, and the
    // PerfectZone entered during the action was not taken.
    EXPECT_EQ(r.playerZone, Zone::FreeZone);
    // An action area of a kind already armed is ignored.
    r.playerAction = Action::None;
    // playerAction was cleared by hand just before, so it would read Hurding again if this second
    // area were accepted.
    r.onTriggerEnter(w.volume("Hurding"));
    EXPECT_EQ(r.playerAction, Action::None);
}

// For an AI runner isFinished doubles as a hold: StopZone sets it together with stopNow, and
// MoveZone clears it to let the runner go on.
TEST(RunnerTriggers, StopAndMoveZonesHoldOnlyAiRunners) {
    RunnerWorld w;
    auto& human = w.runner<game::PlayerManager>("Human");
    auto& ai = w.runner<game::AIManager>("AI", {2, 0, 0});
    for (BaseBehaviour* r : {static_cast<BaseBehaviour*>(&human), static_cast<BaseBehaviour*>(&ai)})
        r->onTriggerEnter(w.volume("StopZone"));
    EXPECT_FALSE(human.isFinished);
    EXPECT_TRUE(ai.isFinished && ai.stopNow);
    ai.onTriggerEnter(w.volume("MoveZone"));
    EXPECT_FALSE(ai.isFinished);
    ai.onTriggerEnter(w.volume("StopZone"));  // once per section: stopNow holds until a reset
    EXPECT_FALSE(ai.isFinished);
}

// The first row has no flag set and dies. The other three set one flag apiece, so each exemption
// is shown to be enough by itself.
TEST(RunnerTriggers, DeadZoneSparesSwimmersFinishersOfTheWaterAndTheDead) {
    struct Case {
        bool swimming, done, dead;
        bool dies;
    };
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{false, true, false, false}, Case{false, false, true, false}}) {
        RunnerWorld w;
        auto& r = w.runner();
        r.isSwimig = c.swimming;
        r.isDone = c.done;
        r.isDead = c.dead;
        r.onTriggerEnter(w.volume("DeadZone"));
        // Death is read from the runner's object being switched off. In the already dead row
        // isDead was set by hand, so an object that is still active means the death was not run
        // again.
        EXPECT_EQ(!r.gameObject().activeSelf(), c.dies) << c.swimming << c.done << c.dead;
    }
}

// A turn does two jobs that end at different times: it rotates the runner by 90 degrees and slides
// it onto the volume's x and z. The test follows both to their end, then checks that an exit is
// what permits the next turn.
TEST(RunnerTurns, OneTurnPerExitEndingExactlyOnTheAngle) {
    RunnerWorld w;
    w.ground();
    auto& r = w.runner();
    auto& first = w.volume("TurnRight", {0.3f, 1, 1});
    auto& second = w.volume("TurnRight", {0.3f, 1, 1.5f});
    r.onTriggerEnter(first);
    EXPECT_FALSE(first.enabled());  // the volume switches itself off
    EXPECT_TRUE(r.turnRight && r.isPositioning);
    r.onTriggerEnter(second);  // no exit in between: ignored
    EXPECT_TRUE(second.enabled());
    w.frames(3, 0.05f);  // long frames overshoot; the turn still ends on 90
    EXPECT_FALSE(r.turnRight);
    EXPECT_FLOAT_EQ(r.rotationVector.y, 90.0f);
    EXPECT_NEAR(r.transform().eulerAngles().y, 90.0f, 1e-3);
    // Half a second more at the default step of 1/60 s, as the move onto the volume may outlast
    // the rotation.
    w.frames(30);
    EXPECT_FALSE(r.isPositioning);
    EXPECT_NEAR(r.transform().position().x, 0.3f, 1e-3);
    EXPECT_NEAR(r.transform().position().z, 1.0f, 1e-3);
    r.onTriggerEnter(w.volume("Exit"));
    r.onTriggerEnter(w.volume("TurnLeft", {0, 1, 3}));
    EXPECT_TRUE(r.turnLeft);
    // The right turn ended on 90, so the left turn aims at 90 - 90 = 0. No frame has run since the
    // trigger, so this is the target angle and not yet the runner's heading.
    EXPECT_FLOAT_EQ(r.rotationAngle, 0.0f);
}

// Rank and bar margin follow different rules. The rank stops counting once the human finishes,
// while the margin drops by 0.1 for each of the three finishers, so a later runner's bar stops a
// little shorter and the bars do not overlap.
TEST(RunnerFinish, RanksAndBarMarginsForThreeRunners) {
    RunnerWorld w;
    GameManager::Instance().playTime = true;
    auto& left = w.runner<game::AIManager>("LeftAI", {-2, 0, 0});
    auto& human = w.runner<game::PlayerManager>("Human");
    auto& right = w.runner<game::AIManager>("RightAI", {2, 0, 0});
    std::vector<engine::Slider*> bars;
    for (BaseBehaviour* r :
         {static_cast<BaseBehaviour*>(&left), static_cast<BaseBehaviour*>(&human),
          static_cast<BaseBehaviour*>(&right)}) {
        auto& bar = w.runtime.world.createObject("Bar").addComponent<engine::Slider>();
        // With a maximum of 10 the final values are 10 - 0.1, 10 - 0.2 and 10 - 0.3, in order of
        // arrival.
        bar.setMaxValue(10.0f);
        r->SetDistancePoints(nullptr, &w.controller->gameObject(), &bar);
        bars.push_back(&bar);
    }
    auto& finish = w.volume("Finish");
    left.onTriggerEnter(finish);
    human.onTriggerEnter(finish);
    EXPECT_EQ(GameManager::Instance().winRank, 2);
    EXPECT_FALSE(GameManager::Instance().playTime);
    EXPECT_EQ(w.controller->levelChecks, 1);
    right.onTriggerEnter(finish);
    EXPECT_EQ(GameManager::Instance().winRank, 2);  // the race was over
    EXPECT_NEAR(GameManager::Instance().sliderMargin, -0.3f, 1e-6);
    EXPECT_NEAR(bars[0]->value(), 9.9f, 1e-5);
    EXPECT_NEAR(bars[1]->value(), 9.8f, 1e-5);
    EXPECT_NEAR(bars[2]->value(), 9.7f, 1e-5);
    human.onTriggerEnter(finish);  // a second finish is blocked
    EXPECT_EQ(w.controller->levelChecks, 1);
}

TEST(RunnerAi, TheReactionTimerCarriesOverToTheNextActionArea) {
    RunnerWorld w;
    w.ground();
    GameManager::Instance().playTime = true;
    auto& ai = w.runner<game::AIManager>();
    // Equal bounds leave nothing to chance: whatever is drawn between them is 0.5 s, so the frames
    // below can be counted exactly.
    ai.minActionDelay = ai.maxActionDelay = 0.5f;
    ai.onTriggerEnter(w.volume("Sliding"));
    w.frames(15);                         // 0.25 s waited
    ai.onTriggerEnter(w.volume("Exit"));  // left without acting
    // The flag staying set means that the delay already drawn is kept and not drawn afresh in the
    // next area.
    EXPECT_TRUE(ai.initializeDelay);
    EXPECT_NEAR(ai.actionDelay, 0.25f, 1e-4);
    w.frames(30);  // outside an area the timer stands still
    EXPECT_NEAR(ai.actionDelay, 0.25f, 1e-4);
    ai.onTriggerEnter(w.volume("Crawling"));
    // Fourteen frames bring the total to 29/60 s, just under the half second, so the crawl must
    // still be waiting. The fifteenth reaches 30/60 s and performs it.
    w.frames(14);
    EXPECT_EQ(ai.playerAction, Action::Crawling);
    w.frames(1);  // exactly the remaining 0.25 s
    EXPECT_EQ(ai.playerAction, Action::None);
    EXPECT_FLOAT_EQ(ai.actionDelay, 0.0f);
}

// The whole path of a death: save point, graded action, crash, ragdoll, respawn request and reset.
// The save at z = 5 and the crash at z = 7 differ on purpose, so that the position after the reset
// tells which one was used.
TEST(RunnerDeath, HurdleCrashShowsTheRagdollInTheRunnersPoseAndAsksForARespawn) {
    RunnerWorld w;
    auto ragdoll = engine::instantiatePrefab("prefabs/ragdoll.json", w.runtime.world.scene());
    ASSERT_TRUE(ragdoll) << ragdoll.error();
    auto& r = w.runner();
    ASSERT_TRUE(engine::instantiatePrefab("prefabs/runner_body.json", w.runtime.world.scene(),
                                          &r.gameObject()));
    r.ragDoll = *ragdoll;
    r.transform().setPosition({1, 0, 5});
    // A bent torso makes the pose check meaningful; in the default pose an uncopied ragdoll could
    // pass it.
    r.gameObject().find("Body/Hips/Torso")->transform().setLocalEulerAngles({30, 0, 0});
    r.onTriggerEnter(w.volume("SavePoint"));

    auto& zone = w.volume("GoodZone");
    auto& zoneRenderer = zone.gameObject().addComponent<engine::MeshRenderer>();
    zoneRenderer.materials.push_back(std::make_shared<engine::Material>("Zone"));
    // The zone starts at alpha 0.3, which the action raises to 1 and the reset must bring back.
    zoneRenderer.material()->setColor({0, 1, 1, 0.3f});
    r.onTriggerEnter(w.volume("Hurding"));
    r.onTriggerEnter(zone);
    r.inAction = true;
    r.PerformAction();
    EXPECT_FLOAT_EQ(zoneRenderer.material()->color().a, 1.0f);  // highlighted

    engine::GameObject& hurdle = w.runtime.world.createObject("Hurdle");
    hurdle.setTag("Hurdle");
    engine::Collision hit;
    hit.gameObject = &hurdle;
    r.transform().setPosition({1, 0, 7});
    r.onCollisionEnter(hit);

    EXPECT_TRUE(r.isDead);
    EXPECT_FALSE(r.gameObject().activeSelf());
    ASSERT_NE(r.spawnedRagdoll, nullptr);
    EXPECT_TRUE(r.spawnedRagdoll->activeSelf());
    EXPECT_NE(r.spawnedRagdoll, *ragdoll);             // a copy of the template
    auto* ragTorso = r.spawnedRagdoll->find("Torso");  // the ragdoll's parts lie side by side
    ASSERT_NE(ragTorso, nullptr);
    auto* runTorso = r.gameObject().find("Body/Hips/Torso");
    EXPECT_LT(glm::distance(ragTorso->transform().position(), runTorso->transform().position()),
              1e-4f);
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product: 1 means equal orientation whichever sign was copied.
    EXPECT_NEAR(
        glm::abs(glm::dot(ragTorso->transform().rotation(), runTorso->transform().rotation())),
        1.0f, 1e-4);
    ASSERT_EQ(w.controller->respawns.size(), 1u);
    EXPECT_EQ(w.controller->respawns[0].first, r.spawnedRagdoll);

    // Called directly, since up to here the runner is still dead and switched off and the respawn
    // has merely been requested.
    r.ResetPlayer();
    EXPECT_LT(glm::distance(r.transform().position(), glm::vec3(1, 0, 5)), 1e-5f);
    EXPECT_FALSE(r.isDead);
    EXPECT_TRUE(r.isExit && r.isRunning && r.isPlayerSet);
    EXPECT_FLOAT_EQ(zoneRenderer.material()->color().a, 0.3f);  // the highlight is undone
}

// No template is assigned to ragDoll, so the death has nothing to copy: it must still switch the
// runner off and leave spawnedRagdoll null.
TEST(RunnerDeath, WithoutARagdollOrAControllerTheRunnerJustStaysDown) {
    RunnerWorld w(false);
    auto& r = w.runner();
    r.onTriggerEnter(w.volume("DeadZone"));
    EXPECT_FALSE(r.gameObject().activeSelf());
    EXPECT_EQ(r.spawnedRagdoll, nullptr);
}

}  // namespace
