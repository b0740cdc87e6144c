/*
 * Checks when a solid contact is reported, what each side is told about it, and what keeps two
 * colliders from meeting. Each case builds a fresh PhysicsScene, attaches EventLogs where events
 * matter, steps the world in 0.02 s frames, then compares the shared event list, positions or ray
 * casts. Loggers go on before the first frame, since a contact is reported only when it starts.
 */
#include <functional>

#include "physics_scene.hpp"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::RigidBody;

TEST(PhysicsContactTest, SolidContactStartsOnceAndEachSideSeesTheOther) {
    struct Case {
        const char* name;
        glm::vec3 ballAt;
        glm::vec3 push;  // velocity set every step; zero lets it fall
        glm::vec3 otherAt, otherSize;
        glm::vec3 normal;  // as the ball sees it
        glm::vec3 point;   // on the other's face, along the normal only
    };
    const Case cases[] = {
        {"pushed into a wall",
         {0, 1, 0},
         {5, 0, 0},
         {3, 1, 0},
         {1, 4, 4},
         {-1, 0, 0},
         {2.5f, 0, 0}},
        {"falling onto the ground",
         {0, 3, 0},
         {0, 0, 0},
         {0, 0, 0},
         {10, 1, 10},
         {0, 1, 0},
         {0, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& other = s.box("Other", c.otherAt, c.otherSize);
        // Gravity is on only in the row without a push. In the other row Mover resets the velocity
        // every step, which holds the ball against the wall.
        GameObject& ball = s.ball("Ball", c.ballAt, 0.5f, c.push == glm::vec3(0.0f));
        if (c.push != glm::vec3(0.0f)) ball.addComponent<Mover>(c.push, true);
        EventLog& ballLog = s.logOn(ball);
        EventLog& otherLog = s.logOn(other);

        s.frames(100);  // two seconds held against it by the solver or by gravity
        // Comparing the whole list fixes the order as well as the count. A contact reported again
        // during the hold would add a third entry.
        EXPECT_EQ(s.events, (std::vector<std::string>{"Other contact Ball", "Ball contact Other"}));

        const engine::Collision& seen = ballLog.lastCollision;
        EXPECT_EQ(seen.collider, other.getComponent<engine::Collider>());
        EXPECT_EQ(seen.gameObject, &other);
        // The point check that follows projects onto the absolute normal, so the wall row compares
        // only x with 2.5 and the ground row only y with 0.5. Where along the face the point lies
        // is left open.
        EXPECT_GT(glm::dot(seen.normal, c.normal), 0.99f);
        // Between the two surfaces; a falling ball is a few centimetres deep at its first step.
        EXPECT_NEAR(glm::dot(seen.point, glm::abs(c.normal)), glm::dot(c.point, glm::abs(c.normal)),
                    0.05f);
        // Relative velocity is the other's minus the ball's. In the wall row that is (0 - 5) along
        // x, and times the normal's -1 it gives +5.
        EXPECT_GT(glm::dot(seen.relativeVelocity, c.normal), 4.0f) << "the other comes at the ball";

        const engine::Collision& back = otherLog.lastCollision;
        EXPECT_EQ(back.collider, ball.getComponent<engine::Collider>());
        EXPECT_GT(glm::dot(back.normal, -c.normal), 0.99f);
        // The two views must be opposite, so their sum is near zero: -5 and +5 along x in the wall
        // row.
        EXPECT_LT(glm::length(back.relativeVelocity + seen.relativeVelocity), 1e-4f);
    }
}

TEST(PhysicsContactTest, BodyHeldExactlyOnASurfaceCountsAsTouchingOnce) {
    // A runner held on the ground by its controller, not by gravity, sits at distance 0.
    PhysicsScene s;
    s.box("Ground", {0, 0, 0}, {40, 1, 4});
    // The capsule is 2 tall by default, so at y = 1.5 its lower end is at 0.5, exactly the
    // ground's top. Runners have gravity off, so nothing presses it down.
    GameObject& runner = s.runner("Runner", {0, 1.5f, 0});
    s.logOn(runner);
    s.frames(1);  // waiting at the start line
    EXPECT_EQ(s.events, std::vector<std::string>{"Runner contact Ground"});
    runner.addComponent<Mover>(glm::vec3(3, 0, 0), true);  // then running along it
    s.frames(50);
    EXPECT_EQ(s.events, std::vector<std::string>{"Runner contact Ground"});
}

// Both movers must cover more than 5 units in 60 steps, past the box that spans x = 2.5 to 3.5:
// the kinematic one makes 60 * 0.1 = 6, the ball 5 * 1.2 s = 6.
TEST(PhysicsContactTest, NoContactThroughTriggersOrWithoutADynamicBody) {
    struct Case {
        const char* name;
        bool trigger;    // the box is a trigger
        bool kinematic;  // the mover is a kinematic box instead of a dynamic ball
    };
    const Case cases[] = {{"dynamic ball through a trigger", true, false},
                          {"kinematic box through a static box", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& box = s.box("Box", {3, 1, 0}, {1, 1, 1}, c.trigger);
        GameObject* mover = nullptr;
        if (c.kinematic) {
            mover = &s.box("Mover", {0, 1, 0}, {1, 1, 1});
            mover->addComponent<RigidBody>().isKinematic = true;
            mover->addComponent<Mover>(glm::vec3(0.1f, 0, 0));
        } else {
            mover = &s.ball("Mover", {0, 1, 0}, 0.5f, false);
            mover->addComponent<Mover>(glm::vec3(5, 0, 0), true);
        }
        s.logOn(box);
        s.logOn(*mover);
        s.frames(60);
        EXPECT_GT(mover->transform().position().x, 5.0f) << "went through";
        // The trigger row may log enter and exit lines, so only contact lines are counted.
        EXPECT_EQ(s.countContaining("contact"), 0);
    }
}

TEST(PhysicsContactTest, IgnoredLayerPairPassesThrough) {
    struct Case {
        const char* name;
        std::function<void(engine::PhysicsWorld&)> matrix;
        bool fallsThrough;
    };
    // Being constexpr, these can be named in the lambdas below without a capture.
    constexpr int kBall = 8, kGround = 9;
    const Case cases[] = {
        {"ball and ground ignored",
         [](engine::PhysicsWorld& p) { p.ignoreLayerCollision(kBall, kGround); }, true},
        {"ignored, then allowed again",
         [](engine::PhysicsWorld& p) {
             // The pair is ignored in one order and allowed in the other, so this row fails if the
             // matrix treats the two orders as different pairs.
             p.ignoreLayerCollision(kGround, kBall);
             p.ignoreLayerCollision(kBall, kGround, false);
         },
         false},
        {"another pair ignored",
         [](engine::PhysicsWorld& p) { p.ignoreLayerCollision(kBall, kBall); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& ground = s.box("Ground", {0, 0, 0}, {10, 1, 10});
        ground.setLayer(kGround);
        GameObject& ball = s.ball("Ball", {0, 1, 0});
        ball.setLayer(kBall);
        s.frames(5);  // resting already: the matrix change has to reach existing pairs
        c.matrix(s.physics);
        s.frames(50);
        EXPECT_EQ(ball.transform().position().y < 0.0f, c.fallsThrough);
        engine::RaycastHit hit;
        // At x = 3 the ray is clear of the ball and still over the ground, which reaches x = 5.
        EXPECT_TRUE(s.physics.raycast({3, 5, 0}, {0, -1, 0}, 10, LayerMask::of(kGround), hit))
            << "ray casts do not use the matrix";
    }
}

TEST(PhysicsContactTest, SwitchedOffGroundLeavesTheWorldAtOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::World&, GameObject&)> off;
        bool immediate;  // destruction waits for the end of the frame
    };
    const Case cases[] = {
        {"collider disabled",
         [](engine::World&, GameObject& g) {
             g.getComponent<engine::Collider>()->setEnabled(false);
         },
         true},
        {"object deactivated", [](engine::World&, GameObject& g) { g.setActive(false); }, true},
        {"object destroyed", [](engine::World& w, GameObject& g) { w.destroy(g); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& ground = s.box("Ground", {0, 0, 0}, {10, 1, 10});
        GameObject& ball = s.ball("Ball", {0, 1, 0});
        s.logOn(ball);
        s.frames(50);
        ASSERT_EQ(s.events, std::vector<std::string>{"Ball contact Ground"});

        c.off(s.world, ground);
        engine::RaycastHit hit;
        // No frame has run since the change, so the ray shows whether the collider left the
        // physics world within the call itself. It passes beside the ball, so only the ground
        // could be hit.
        if (c.immediate) {
            EXPECT_FALSE(s.physics.raycast({3, 5, 0}, {0, -1, 0}, 10, LayerMask::kEverything, hit));
        }
        s.frames(30);
        EXPECT_LT(ball.transform().position().y, 0.0f);
        // Still just the first landing: losing the ground must not add another contact.
        EXPECT_EQ(s.events.size(), 1u);
    }
}

}  // namespace
}  // namespace physics_test
