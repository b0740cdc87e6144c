/*
 * Checks how rigid bodies follow the simulation and the scene graph together: falling and resting,
 * being built in different orders, being teleported, parented or stripped of their body. Most
 * tests build a PhysicsScene, run frames of 0.02 s and compare positions with heights worked out
 * from the shapes. Changes made between frames, such as a new velocity or position, must take
 * effect in the frames that follow.
 */
#include <functional>

#include "physics_scene.hpp"

namespace physics_test {
namespace {

using engine::RigidBody;
using engine::SphereCollider;

// Ground top at y = 0.5 throughout, so a ball of radius 0.5 rests at y = 1.

TEST(PhysicsRigidBodyTest, FallingSphereLandsOnStaticBoxWhicheverWayItIsBuilt) {
    struct Case {
        const char* name;
        std::function<GameObject&(engine::World&)> build;
    };
    const Case cases[] = {
        {"collider then body",
         [](engine::World& w) -> GameObject& {
             GameObject& o = w.createObject("Ball");
             o.transform().setPosition({0, 5, 0});
             o.addComponent<SphereCollider>();
             o.addComponent<RigidBody>();
             return o;
         }},
        {"body then collider, moved after",
         [](engine::World& w) -> GameObject& {
             GameObject& o = w.createObject("Ball");
             // The body has no shape yet, and both components exist before the ball is moved. The
             // later position must still win over the one they were added at.
             o.addComponent<RigidBody>();
             o.addComponent<SphereCollider>();
             o.transform().setPosition({0, 5, 0});
             return o;
         }},
        {"built inactive, then activated",
         [](engine::World& w) -> GameObject& {
             GameObject& o = w.createObject("Ball");
             // The components and the position are set while the object is inactive, so activation
             // has to bring in all of it at once.
             o.setActive(false);
             o.addComponent<SphereCollider>();
             o.addComponent<RigidBody>();
             o.transform().setPosition({0, 5, 0});
             o.setActive(true);
             return o;
         }},
        {"under a parent that is moved",
         [](engine::World& w) -> GameObject& {
             GameObject& holder = w.createObject("Holder");
             GameObject& o = w.createObject("Ball", &holder);
             o.addComponent<SphereCollider>();
             o.addComponent<RigidBody>();
             // The ball's local position stays zero. Only its world position changes, so physics
             // must notice a move made higher up the hierarchy.
             holder.transform().setPosition({0, 5, 0});
             return o;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.box("Ground", {0, 0, 0}, {10, 1, 10});
        GameObject& ball = c.build(s.world);

        // A ball that physics never picked up would stay at 5. After 0.2 s it must have dropped by
        // more than 0.1.
        s.frames(10);
        EXPECT_LT(ball.transform().position().y, 4.9f) << "it falls";
        // Three seconds in all, enough to land and come to rest. Height, sideways drift and speed
        // are then checked together.
        s.frames(140);
        const glm::vec3 at = ball.transform().position();
        EXPECT_NEAR(at.y, 1.0f, 0.03f);
        EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        EXPECT_LT(glm::length(PhysicsScene::body(ball).velocity()), 0.05f);
    }
}

TEST(PhysicsRigidBodyTest, PhysicsCreatedAfterTheSceneTakesItsObjectsIn) {
    engine::World world;
    GameObject& ground = world.createObject("Ground");
    ground.addComponent<engine::BoxCollider>().setSize({10, 1, 10});
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({0, 3, 0});
    ball.addComponent<SphereCollider>();
    ball.addComponent<RigidBody>();
    world.frame(0.02f);  // no physics yet: nothing moves

    // Declared after the world and so destroyed before it, while the objects it has taken in still
    // exist.
    engine::PhysicsWorld physics;
    world.addSystem(&physics);
    for (int i = 0; i < 150; ++i) world.frame(0.02f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
}

TEST(PhysicsRigidBodyTest, RemovedBodyLeavesItsColliderAsAStaticOne) {
    PhysicsScene s;
    s.box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& lower = s.ball("Lower", {0, 1, 0});
    s.frames(20);
    // Destroys only the body component. The object and its sphere collider stay.
    s.world.destroy(PhysicsScene::body(lower));
    // Destruction waits for the end of the frame, so one has to run before the body is gone.
    s.frames(1);
    ASSERT_EQ(lower.getComponent<RigidBody>(), nullptr);

    GameObject& upper = s.ball("Upper", {0, 4, 0});
    s.frames(100);
    // The lower sphere must neither fall nor be pushed down. Its centre at 1 plus the two radii of
    // 0.5 puts the upper ball at 2.
    EXPECT_NEAR(lower.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(upper.transform().position().y, 2.0f, 0.05f) << "landed on the now static sphere";
}

TEST(PhysicsRigidBodyTest, RestingBodyMovesAsSoonAsItsVelocityIsSet) {
    PhysicsScene s;
    s.box("Ground", {0, 0, 0}, {40, 1, 40});
    GameObject& b = s.ball("Ball", {0, 1, 0});
    s.frames(200);  // well past the two seconds after which Bullet lets a resting body sleep
    ASSERT_NEAR(b.transform().position().x, 0.0f, 1e-3f);

    // Nothing else touches the ball, so setting the velocity has to wake it as well.
    PhysicsScene::body(b).setVelocity({3, 0, 0});
    s.frames(10);
    // At 3 units/s for 0.2 s it would cover 0.6. The lower limit leaves room for what friction
    // takes.
    EXPECT_GT(b.transform().position().x, 0.4f);
}

TEST(PhysicsRigidBodyTest, RotationLockKeepsCapsuleUprightWhenHit) {
    struct Case {
        const char* name;
        bool x, y, z;
        bool upright;
    };
    // The shot comes along +x above the capsule's centre, so it tips the capsule about z.
    const Case cases[] = {
        {"all axes locked", true, true, true, true},
        {"z locked", false, false, true, true},
        {"x locked", true, false, false, false},
        {"nothing locked", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.box("Ground", {0, 0, 0}, {20, 1, 20});
        GameObject& capsule = s.world.createObject("Runner");
        // The capsule spans y = 0.5 to 2.5, standing on the ground, and the shot at y = 2.2 meets
        // it 0.7 above its centre.
        capsule.transform().setPosition({0, 1.5f, 0});
        capsule.addComponent<engine::CapsuleCollider>();
        auto& rb = capsule.addComponent<RigidBody>();
        // The locks are set after the component is added but before the first frame, so they must
        // count from the first step.
        rb.freezeRotationX = c.x;
        rb.freezeRotationY = c.y;
        rb.freezeRotationZ = c.z;
        // Without gravity the shot keeps its height on the way to the capsule.
        GameObject& shot = s.ball("Shot", {-3, 2.2f, 0}, 0.25f, false);
        PhysicsScene::body(shot).mass = 5;
        PhysicsScene::body(shot).setVelocity({20, 0, 0});

        s.frames(60);
        // The y part of the up vector is the cosine of the tilt: 0.9999 allows under one degree,
        // while 0.95 means a tilt of at least about 18 degrees.
        const float upY = capsule.transform().up().y;
        if (c.upright) {
            EXPECT_GT(upY, 0.9999f);
            // A rotation lock must not stop the body from being moved sideways.
            EXPECT_GT(capsule.transform().position().x, 0.5f) << "pushed, not pinned";
        } else {
            EXPECT_LT(upY, 0.95f);
        }
    }
}

TEST(PhysicsRigidBodyTest, MovedBySceneGraphIsPlacedBeforeTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject& ball, GameObject& carrier, GameObject& gate)> move;
        glm::vec3 ballAfter;
    };
    // The gate is a trigger at x = 10. An enter in the very frame of the move shows the move was
    // applied before that frame's step.
    const Case cases[] = {
        {"teleported by setPosition",
         [](GameObject& b, GameObject&, GameObject&) {
             b.transform().setPosition({10, 1, 0});
         },
         {10, 1, 0}},
        {"teleported by moveTo",
         [](GameObject& b, GameObject&, GameObject&) {
             b.getComponent<RigidBody>()->moveTo({10, 1, 0});
         },
         {10, 1, 0}},
        {"carried by a kinematic parent",
         [](GameObject& b, GameObject& carrier, GameObject&) {
             // The ball keeps its world position when it gets a parent, so it stays at (0, 1, 0).
             // Moving the carrier by 10 along x then takes it to (10, 1, 0).
             b.setParent(&carrier);
             carrier.transform().setPosition({10, 0, 0});
         },
         {10, 1, 0}},
        {"a static trigger moved onto it",
         [](GameObject&, GameObject&, GameObject& g) {
             g.transform().setPosition({0, 1, 0});
         },
         {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // The top is at y = 0.1 and the ball's lowest point at 0.5, so the two never touch and no
        // contact entry can mix with the gate's.
        GameObject& carrier = s.box("Carrier", {0, 0, 0}, {2, 0.2f, 2});
        carrier.addComponent<RigidBody>().isKinematic = true;
        GameObject& gate = s.box("Gate", {10, 1, 0}, {0.2f, 2, 2}, true);
        GameObject& b = s.ball("Ball", {0, 1, 0}, 0.5f, false);
        s.logOn(b);
        s.frames(3);
        // The ball must start outside the gate, or the enter expected below could come from the
        // setup.
        ASSERT_TRUE(s.events.empty());

        c.move(b, carrier, gate);
        s.frames(1);
        // Exactly one entry: the move must neither be missed nor reported twice.
        EXPECT_EQ(s.events, std::vector<std::string>{"Ball enter Gate"});
        EXPECT_LT(glm::length(b.transform().position() - c.ballAfter), 1e-4f);
    }
}

// The scene graph moves the ball along x while physics moves it along y, and neither may undo the
// other. Physics writes the fall back to a child object whose parent has moved in the same step.
TEST(PhysicsRigidBodyTest, BodyOnMovingKinematicCarrierRidesItAndStillFalls) {
    PhysicsScene s;
    GameObject& carrier = s.box("Carrier", {0, 0, 0}, {4, 0.2f, 4});  // top at y = 0.1
    carrier.addComponent<RigidBody>().isKinematic = true;
    carrier.addComponent<Mover>(glm::vec3(0.1f, 0, 0));  // 5 m/s
    // The ball has to be carried while still in the air. The carrier reaches only 2 units to each
    // side, so a ball left at x = 0 would lose it after 20 steps of 0.1.
    GameObject& b = s.ball("Ball", {0, 1.5f, 0});
    b.setParent(&carrier);

    s.frames(50);
    const glm::vec3 carrierAt = carrier.transform().position();
    const glm::vec3 ballAt = b.transform().position();
    EXPECT_NEAR(carrierAt.x, 5.0f, 1e-3f);
    // If contact with the moving top also pushed the ball along, that would add to the carrying
    // and show up here as a lead.
    EXPECT_NEAR(ballAt.x, carrierAt.x, 1e-3f) << "carried by the scene graph without drifting";
    // The carrier's top at 0.1 plus the ball's radius of 0.5 gives 0.6.
    EXPECT_NEAR(ballAt.y, 0.6f, 0.03f) << "fell onto the carrier's top";
}

}  // namespace
}  // namespace physics_test
