#include <functional>

#include "physics_scene.hpp"

namespace physics_test {
namespace {

using engine::RigidBody;

// Drives a runner through a thin gate along +z and returns the events both of them logged.
std::vector<std::string> passThroughGate(float speed, float startZ, float sideways) {
    PhysicsScene s;
    GameObject& gate = s.box("Gate", {0, 1, 10}, {3, 3, 0.2f}, true);
    GameObject& runner = s.runner("Runner", {sideways, 1, startZ});
    s.logOn(gate);
    s.logOn(runner);
    PhysicsScene::body(runner).setVelocity({0, 0, speed});
    while (runner.transform().position().z < 20.0f && s.world.time().frameCount < 1000) s.frames(1);
    return s.events;
}

TEST(PhysicsTriggerTest, FastRunnerEntersAndExitsThinTriggerOnceEach) {
    // 0.2 m gate, capsule of radius 0.5: 1.2 m of overlap, crossed in as little as 0.8 m steps.
    for (float speed : {20.0f, 30.0f, 40.0f})
        for (float phase : {0.0f, 0.07f, 0.13f, 0.31f, 0.57f}) {
            SCOPED_TRACE(testing::Message() << speed << " m/s, start " << phase);
            const auto events = passThroughGate(speed, phase * speed * 0.02f, 0.0f);
            EXPECT_EQ(events, (std::vector<std::string>{"Gate enter Runner", "Runner enter Gate",
                                                        "Gate exit Runner", "Runner exit Gate"}));
        }
}

TEST(PhysicsTriggerTest, NearMissBesideTriggerReportsNothing) {
    // Capsule surface 1 cm from the gate's side: inside Bullet's contact margin, yet no overlap.
    EXPECT_TRUE(passThroughGate(8.0f, 0.0f, 1.5f + 0.5f + 0.01f).empty());
    // Two centimetres into it does count.
    EXPECT_EQ(passThroughGate(8.0f, 0.0f, 1.5f + 0.5f - 0.02f).size(), 4u);
}

TEST(PhysicsTriggerTest, EveryActiveComponentOfBothObjectsGetsTheOtherCollider) {
    PhysicsScene s;
    GameObject& gate = s.box("Gate", {0, 1, 5}, {3, 3, 0.2f}, true);
    GameObject& runner = s.runner("Runner", {0, 1, 0});
    EventLog& gateFirst = s.logOn(gate, "GateFirst");
    EventLog& gateOff = s.logOn(gate, "GateOff");
    gateOff.setEnabled(false);
    EventLog& gateSecond = s.logOn(gate, "GateSecond");
    EventLog& runnerLog = s.logOn(runner, "Runner");
    PhysicsScene::body(runner).setVelocity({0, 0, 10});
    s.frames(60);

    EXPECT_EQ(s.events,
              (std::vector<std::string>{"GateFirst enter Runner", "GateSecond enter Runner",
                                        "Runner enter Gate", "GateFirst exit Runner",
                                        "GateSecond exit Runner", "Runner exit Gate"}));
    EXPECT_EQ(gateFirst.lastOther, runner.getComponent<engine::Collider>());
    EXPECT_EQ(gateSecond.lastOther, runner.getComponent<engine::Collider>());
    EXPECT_EQ(runnerLog.lastOther, gate.getComponent<engine::Collider>());
}

// Switches its own trigger off the first time something enters it.
class OneShot : public engine::Component {
public:
    explicit OneShot(std::function<void(engine::Component&)> off) : off_(std::move(off)) {}
    void onTriggerEnter(engine::Collider&) override { off_(*this); }

private:
    std::function<void(engine::Component&)> off_;
};

TEST(PhysicsTriggerTest, TriggerSwitchedOffInItsOwnEnterHandlerNeverFiresAgain) {
    struct Case {
        const char* name;
        std::function<void(engine::Component&)> off;
    };
    const Case cases[] = {
        {"collider disabled",
         [](engine::Component& c) {
             c.gameObject().getComponent<engine::Collider>()->setEnabled(false);
         }},
        {"object deactivated", [](engine::Component& c) { c.gameObject().setActive(false); }},
        {"object destroyed", [](engine::Component& c) { c.world().destroy(c.gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& gate = s.box("Gate", {0, 1, 5}, {4, 3, 0.2f}, true);
        s.logOn(gate);
        gate.addComponent<OneShot>(c.off);
        // Two runners side by side enter in the same step: the second enter must not come.
        GameObject& left = s.runner("Left", {-0.6f, 1, 0});
        GameObject& right = s.runner("Right", {0.6f, 1, 0});
        s.logOn(left);
        s.logOn(right);
        for (int pass = 0; pass < 2; ++pass) {
            left.transform().setPosition({-0.6f, 1, 0});
            right.transform().setPosition({0.6f, 1, 0});
            PhysicsScene::body(left).setVelocity({0, 0, 10});
            PhysicsScene::body(right).setVelocity({0, 0, 10});
            s.frames(4, 0.3f);  // many steps per frame: the end-of-frame destruction comes late
        }
        EXPECT_EQ(s.countContaining(" enter "), 2) << "one enter, seen by the gate and one runner";
        EXPECT_EQ(s.count("Gate enter Left") + s.count("Gate enter Right"), 1);
        EXPECT_EQ(s.countContaining(" exit "), 0) << "switching off ends overlaps silently";
        engine::RaycastHit hit;
        EXPECT_FALSE(
            s.physics.raycast({0, 1, 3}, {0, 0, 1}, 5, engine::LayerMask::kEverything, hit, true))
            << "out of the physics world";
    }
}

TEST(PhysicsTriggerTest, EventsOfOneStepComeEnterThenExitThenContact) {
    PhysicsScene s;
    s.box("Ground", {0, 0, 0}, {10, 1, 10});
    s.box("Old", {20, 5, 0}, {2, 2, 2}, true);
    s.box("New", {0, 1, 0}, {2, 2, 2}, true);
    GameObject& b = s.ball("Ball", {20, 5, 0}, 0.5f, false);
    s.logOn(b);
    s.frames(2);
    ASSERT_EQ(s.events, std::vector<std::string>{"Ball enter Old"});
    s.events.clear();

    b.transform().setPosition({0, 0.995f, 0});  // out of Old, into New, onto the ground
    s.frames(1);
    EXPECT_EQ(s.events,
              (std::vector<std::string>{"Ball enter New", "Ball exit Old", "Ball contact Ground"}));
}

TEST(PhysicsTriggerTest, TriggerCarriedByBodyFollowsItAndIgnoresItsOwnBody) {
    PhysicsScene s;
    s.box("Coin", {1.2f, 1, 6}, {0.5f, 0.5f, 0.5f}, true);  // beside the runner's path
    GameObject& runner = s.runner("Runner", {0, 1, 0});
    GameObject& magnet =
        s.world.createObject("Magnet", &runner);  // a pickup zone around the runner
    auto& zone = magnet.addComponent<engine::SphereCollider>();
    zone.setRadius(1.5f);
    zone.setIsTrigger(true);
    s.logOn(magnet);
    s.logOn(runner);
    PhysicsScene::body(runner).setVelocity({0, 0, 10});

    s.frames(50);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Magnet enter Coin", "Magnet exit Coin"}))
        << "the zone never overlaps its own runner";
}

TEST(PhysicsTriggerTest, TriggerOnAStillPlatformKeepsItsOverlapsAndStillMeetsRunners) {
    // A platform's zone rests inside an exit zone for longer than Bullet takes to call things
    // idle; nothing ends until the platform moves on, and a runner still crosses the zone.
    PhysicsScene s;
    s.box("Exit", {0, 0, 5}, {3, 3, 3}, true);
    GameObject& platform = s.world.createObject("Platform");
    platform.addComponent<RigidBody>().isKinematic = true;
    GameObject& ride = s.world.createObject("Ride", &platform);
    auto& zone = ride.addComponent<engine::BoxCollider>();
    zone.setSize({1, 1, 1});
    zone.setIsTrigger(true);
    s.logOn(ride);
    s.frames(2);
    platform.transform().setPosition({0, 0, 5});
    s.frames(200);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Ride enter Exit"}));

    s.events.clear();
    GameObject& runner = s.runner("Runner", {-3, 0, 5});
    PhysicsScene::body(runner).setVelocity({10, 0, 0});
    s.frames(60);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Ride enter Runner", "Ride exit Runner"}));

    // Statics that move into the still zone, or appear in it, are met too.
    s.events.clear();
    GameObject& gate = s.box("Gate", {0, 0, 9}, {1, 1, 1}, true);
    s.frames(5);
    gate.transform().setPosition({0, 0, 5.5f});
    s.frames(5);
    s.box("Coin", {0, 0, 4.5f}, {0.5f, 0.5f, 0.5f}, true);
    s.frames(5);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Ride enter Gate", "Ride enter Coin"}));

    s.events.clear();
    platform.transform().setPosition({0, 0, 20});
    s.frames(2);
    EXPECT_EQ(s.events,
              (std::vector<std::string>{"Ride exit Exit", "Ride exit Gate", "Ride exit Coin"}));
}

// Triggers are tested for overlap alone: the shapes decide, not their bounding boxes, and a
// body wholly inside stays inside.
TEST(PhysicsTriggerTest, OverlapFollowsTheShapesOfBothSides) {
    struct Case {
        const char* name;
        bool boxZone;      // a 2 m box, or else a ball of radius 1
        glm::vec3 ballAt;  // a floating ball of radius 0.5
        bool overlaps;
    };
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 1, 0));
    const std::vector<Case> cases = {
        {"ball zone: 2 cm apart on the diagonal, bounds overlapping", false, diagonal * 1.52f,
         false},
        {"ball zone: 2 cm into it on the diagonal", false, diagonal * 1.48f, true},
        {"ball zone: the centre inside", false, diagonal * 0.2f, true},
        {"box zone: 2 cm off a face", true, {1.52f, 0, 0}, false},
        {"box zone: 2 cm into a face", true, {1.48f, 0, 0}, true},
        {"box zone: the centre inside", true, {0.3f, 0.2f, -0.6f}, true},
        {"box zone: over an edge, into it", true, {1.3f, 1.3f, 0}, true},
        {"box zone: beyond an edge, bounds overlapping", true, {1.4f, 1.4f, 0}, false},
    };
    for (const auto& test : cases) {
        PhysicsScene s;
        GameObject& zone =
            test.boxZone ? s.box("Zone", {0, 0, 0}, {2, 2, 2}, true) : s.world.createObject("Zone");
        if (!test.boxZone) {
            auto& sphere = zone.addComponent<engine::SphereCollider>();
            sphere.setRadius(1.0f);
            sphere.setIsTrigger(true);
        }
        s.logOn(zone);
        s.ball("Ball", test.ballAt, 0.5f, false);
        s.frames(3);
        EXPECT_EQ(s.count("Zone enter Ball"), test.overlaps ? 1 : 0) << test.name;
    }

    // A runner whose capsule sits a metre above its origin (a body of offset parts) reaches a
    // zone overhead with the capsule alone, stays in a long while, and leaves once.
    PhysicsScene s;
    s.box("Overhead", {0, 1.9f, 0}, {4, 0.5f, 4}, true);  // out of reach of the capsule unmoved
    GameObject& runner = s.runner("Runner", {0, 0, 0});
    runner.getComponent<engine::CapsuleCollider>()->setCenter({0, 1, 0});
    s.logOn(runner);
    s.frames(300);
    EXPECT_EQ(s.events, std::vector<std::string>{"Runner enter Overhead"});
    runner.transform().setPosition({0, -2, 0});
    s.frames(2);
    EXPECT_EQ(s.events,
              (std::vector<std::string>{"Runner enter Overhead", "Runner exit Overhead"}));
}

}  // namespace
}  // namespace physics_test
