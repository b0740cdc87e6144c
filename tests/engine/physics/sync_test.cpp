// A step places only what the scene graph changed: every kind of change must still reach Bullet,
// and after it every Bullet object must sit where a sync of everything would put it.
#include <btBulletDynamicsCommon.h>

#include <functional>

#include "physics_scene.hpp"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::RigidBody;

// Every collider of the scene that should be in Bullet is there once, at its object's pose.
void expectAllPlaced(PhysicsScene& s, const std::string& label) {
    const btCollisionObjectArray& objects = s.physics.bulletWorld().getCollisionObjectArray();
    int found = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        const engine::Transform* t = nullptr;
        glm::vec3 offset(0.0f);
        if (const btRigidBody* body = btRigidBody::upcast(&o)) {
            const auto& rb = *static_cast<const RigidBody*>(body->getUserPointer());
            t = &rb.transform();
            found += static_cast<int>(rb.gameObject().getComponents<Collider>().size());
        } else {
            const auto& c = *static_cast<const Collider*>(o.getUserPointer());
            t = &c.transform();
            offset = t->rotation() * (c.center() * t->lossyScale());
            ++found;
        }
        const btVector3 at = o.getWorldTransform().getOrigin();
        const glm::vec3 want = t->position() + offset;
        EXPECT_NEAR(at.x(), want.x, 1e-4f) << label << ": " << t->gameObject().path();
        EXPECT_NEAR(at.y(), want.y, 1e-4f) << label << ": " << t->gameObject().path();
        EXPECT_NEAR(at.z(), want.z, 1e-4f) << label << ": " << t->gameObject().path();
    }
    int enabled = 0;
    for (auto* c : s.world.findObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) ++enabled;
    EXPECT_EQ(found, enabled) << label << ": colliders in Bullet";
}

// Does the ray straight down at x, z hit the named object?
bool hitsAt(PhysicsScene& s, float x, float z, const std::string& name) {
    engine::RaycastHit hit;
    return s.physics.raycast({x, 20, z}, {0, -1, 0}, 50, 0xffffffffu, hit) &&
           hit.collider->gameObject().name() == name;
}

struct Change {
    const char* name;
    std::function<void(PhysicsScene&, GameObject& crate, GameObject& holder)> apply;
    glm::vec2 crateAt;  // where a ray from above must now find the crate
};

// The crate (a static box) starts at (0, 0, 0); the holder (an empty) at (10, 0, 0).
const Change kChanges[] = {
    {"crate moved",
     [](PhysicsScene&, GameObject& crate, GameObject&) {
         crate.transform().setPosition({3, 0, 0});
     },
     {3, 0}},
    {"parent moved",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         crate.setParent(&holder, false);
         s.frames(1);
         holder.transform().setPosition({-5, 0, 4});
     },
     {-5, 4}},
    {"grandparent moved",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         GameObject& middle = s.world.createObject("Middle");
         middle.setParent(&holder, false);
         crate.setParent(&middle, false);
         s.frames(1);
         holder.transform().setPosition({2, 0, -6});
     },
     {2, -6}},
    {"reparented, world pose kept",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         crate.setParent(&holder);
         s.frames(1);
         holder.transform().translate({0, 0, 5});
     },
     {0, 5}},
    {"moved with the object it was reparented under",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         crate.setParent(&holder, false);
         GameObject& carrier = s.world.createObject("Carrier");
         s.frames(1);
         holder.setParent(&carrier, false);
         s.frames(1);
         carrier.transform().setPosition({-3, 0, -3});
     },
     {7, -3}},
    {"parent rotated",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         crate.setParent(&holder, false);
         crate.transform().setLocalPosition({0, 0, 3});
         s.frames(1);
         holder.transform().setEulerAngles({0, 90, 0});
     },
     {13, 0}},
    {"parent scaled",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         crate.setParent(&holder, false);
         crate.transform().setLocalPosition({1, 0, 0});
         s.frames(1);
         holder.transform().setLocalScale({4, 1, 1});
     },
     {14, 0}},
    {"centre changed",
     [](PhysicsScene&, GameObject& crate, GameObject&) {
         crate.getComponent<BoxCollider>()->setCenter({0, 0, 7});
     },
     {0, 7}},
    {"re-activated after a move",
     [](PhysicsScene& s, GameObject& crate, GameObject&) {
         crate.setActive(false);
         s.frames(1);
         crate.transform().setPosition({6, 0, 6});
         crate.setActive(true);
     },
     {6, 6}},
    {"re-enabled after a move",
     [](PhysicsScene& s, GameObject& crate, GameObject&) {
         crate.getComponent<BoxCollider>()->setEnabled(false);
         s.frames(1);
         crate.transform().setPosition({-7, 0, -7});
         crate.getComponent<BoxCollider>()->setEnabled(true);
     },
     {-7, -7}},
    {"moved while its parent was inactive",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         crate.setParent(&holder, false);
         holder.setActive(false);
         s.frames(1);
         holder.transform().setPosition({0, 0, -9});
         holder.setActive(true);
     },
     {0, -9}},
    {"body of its own freed, then moved",
     [](PhysicsScene& s, GameObject& crate, GameObject&) {
         crate.addComponent<RigidBody>().isKinematic = true;
         s.frames(1);
         s.world.destroy(*crate.getComponent<RigidBody>());
         s.frames(1);
         crate.transform().setPosition({4, 0, -4});
     },
     {4, -4}},
    {"under a kinematic body that moves",
     [](PhysicsScene& s, GameObject& crate, GameObject& holder) {
         holder.addComponent<RigidBody>().isKinematic = true;
         crate.setParent(&holder, false);
         s.frames(1);
         holder.transform().setPosition({8, 0, 8});
     },
     {8, 8}},
};

TEST(PhysicsSyncTest, EveryKindOfChangeReachesBullet) {
    for (const Change& change : kChanges) {
        PhysicsScene s;
        GameObject& crate = s.box("Crate", {0, 0, 0}, {1, 1, 1});
        GameObject& holder = s.world.createObject("Holder");
        holder.transform().setPosition({10, 0, 0});
        s.box("Bystander", {0, 0, 20}, {1, 1, 1});
        s.frames(2);
        change.apply(s, crate, holder);
        s.frames(1);
        EXPECT_TRUE(hitsAt(s, change.crateAt.x, change.crateAt.y, "Crate")) << change.name;
        if (glm::length(change.crateAt) > 1.5f) {
            EXPECT_FALSE(hitsAt(s, 0, 0, "Crate")) << change.name << ": still at the old place";
        }
        expectAllPlaced(s, change.name);
    }
}

// A layer change is a change too: the ray that masks the new layer out no longer finds it.
TEST(PhysicsSyncTest, LayerChangeReachesBullet) {
    PhysicsScene s;
    GameObject& crate = s.box("Crate", {0, 0, 0}, {1, 1, 1});
    s.frames(2);
    crate.setLayer(4);
    s.frames(1);
    engine::RaycastHit hit;
    EXPECT_FALSE(s.physics.raycast({0, 20, 0}, {0, -1, 0}, 50, ~(1u << 4), hit));
    EXPECT_TRUE(s.physics.raycast({0, 20, 0}, {0, -1, 0}, 50, 1u << 4, hit));
}

// A moving scene over many steps: objects moved by scripts, a falling body with a child trigger,
// objects freed while their move was pending. The placement never drifts from the scene graph.
TEST(PhysicsSyncTest, StaysInAgreementOverARunningScene) {
    PhysicsScene s;
    s.box("Ground", {0, -1, 0}, {40, 1, 40});
    GameObject& platform = s.box("Platform", {0, 2, 0}, {2, 0.2f, 2});
    platform.addComponent<Mover>(glm::vec3(0.05f, 0, 0));
    GameObject& rider = s.box("Rider", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    rider.setParent(&platform, false);
    rider.transform().setLocalPosition({0, 0.5f, 0});
    GameObject& ball = s.ball("Ball", {3, 6, 0});
    GameObject& sensor = s.box("Sensor", {0, 0, 0}, {2, 2, 2}, true);
    sensor.setParent(&ball, false);
    for (int i = 0; i < 60; ++i) {
        GameObject& doomed = s.box("Doomed", {-3, 1, 0}, {1, 1, 1});
        doomed.transform().translate({0, 0, 0.1f});
        s.world.destroy(doomed);
        s.frames(1);
        // A child of a dynamic body follows it at the next sync, as it always has.
        s.physics.syncTransforms();
        expectAllPlaced(s, "step " + std::to_string(i));
    }
    EXPECT_NEAR(platform.transform().position().x, 3.0f, 1e-3f);
    EXPECT_LT(ball.transform().position().y, 6.0f);
}

}  // namespace
}  // namespace physics_test
