/*
 * Checks what PhysicsWorld::raycast hits and where, for static shapes, scaled and offset ones, and
 * bodies made of two colliders. Expected values are worked out from the shapes' sizes and compared
 * with the hit's distance, point and collider. The tests also cover when a change becomes visible:
 * after setup with no frame run, after syncTransforms, or after the next frame.
 */
#include <cmath>
#include <functional>

#include "physics_scene.hpp"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::RaycastHit;

// The ray starts at the origin and runs along +x, so each expected distance is the x of a near
// face: Mist 2 - 0.1 = 1.9, Near 5 - 0.5 = 4.5, Far 10 - 0.5 = 9.5. No frame is run first, so the
// casts must find freshly built boxes.
TEST(PhysicsRaycastTest, HitsNearestColliderOnMaskedLayersOnly) {
    PhysicsScene s;
    // Shares layer 3 with Near but lies behind the start, so it must not be returned by any row.
    s.box("Behind", {-5, 0, 0}, {1, 1, 1}).setLayer(3);
    s.box("Mist", {2, 0, 0}, {0.2f, 1, 1}, true).setLayer(3);
    s.box("Near", {5, 0, 0}, {1, 1, 1}).setLayer(3);
    s.box("Far", {10, 0, 0}, {1, 1, 1}).setLayer(5);

    struct Case {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        const char* hit;  // nullptr: a miss
        float distance;
    };
    // With triggers off, Mist is passed through and Near is the nearest. The row with reach 4
    // misses because Mist is a trigger and Near's face is at 4.5.
    const Case cases[] = {
        {LayerMask::kEverything, false, 100, "Near", 4.5f},
        {LayerMask::kEverything, true, 100, "Mist", 1.9f},
        {LayerMask::of(5), false, 100, "Far", 9.5f},
        {LayerMask::of(3, 5), true, 100, "Mist", 1.9f},
        {LayerMask::of(7), true, 100, nullptr, 0},
        {LayerMask::of(3), false, 4, nullptr, 0},
        {LayerMask::kNothing, true, 100, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers
                                        << " reach " << c.maxDistance);
        RaycastHit hit;
        // Not a unit direction, on purpose.
        const bool got =
            s.physics.raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.hit != nullptr);
        // After a miss there is no hit to look at.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        // Distance and reach are in world units, not in lengths of the direction. Counted in
        // lengths of (2, 0, 0), Near would come out at 2.25, and a reach of 4 would stretch to 8
        // units and hit it.
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
}

TEST(PhysicsRaycastTest, ScaledOffsetAndCompoundShapesAreHitWhereTheyAre) {
    struct Case {
        const char* name;
        // The builder returns the exact collider because an object may carry two, and looking one
        // up by type could give the wrong one.
        std::function<engine::Collider&(PhysicsScene&)>
            build;  // returns the collider the ray must hit
        float topY;
    };
    const Case cases[] = {
        {"box scaled tall",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& o = s.box("Box", {0, 0, 0}, {1, 1, 1});
             // Scale multiplies the full height: 1 * 3 = 3, so the top is at 1.5.
             o.transform().setLocalScale({1, 3, 1});
             return *o.getComponent<engine::Collider>();
         },
         1.5f},
        {"sphere scaled up",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& o = s.world.createObject("Sphere");
             o.transform().setLocalScale({2, 2, 2});
             return o.addComponent<engine::SphereCollider>();
         },
         1.0f},
        {"capsule stretched along y",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& o = s.world.createObject("Capsule");
             // The unscaled capsule reaches 1 above its centre, and the y scale doubles that to 2.
             o.transform().setLocalScale({1, 2, 1});
             return o.addComponent<engine::CapsuleCollider>();
         },
         2.0f},
        {"box with a scaled centre offset",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& o = s.box("Box", {0, 0, 0}, {1, 1, 1});
             o.transform().setLocalScale({2, 2, 2});
             auto& box = *o.getComponent<engine::BoxCollider>();
             // The centre is in local units, so scale applies to it too: 1 * 2 for the offset plus
             // 0.5 * 2 for the half height gives 3.
             box.setCenter({0, 1, 0});
             return box;
         },
         3.0f},
        {"box under a scaled parent",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& parent = s.world.createObject("Parent");
             parent.transform().setLocalScale({2, 2, 2});
             GameObject& o = s.world.createObject("Child", &parent);
             // The parent's scale affects both the child's offset and its size: the centre is at 1
             // * 2 = 2 and the half height is 1, so the top is at 3.
             o.transform().setLocalPosition({0, 1, 0});
             return o.addComponent<engine::BoxCollider>();
         },
         3.0f},
        {"upper part of a two-collider body",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& o = s.ball("Body", {0, 0, 0}, 0.5f, false);
             auto& head = o.addComponent<engine::BoxCollider>();
             // The head spans y = 1.5 to 2.5, well above the sphere's top at 0.5. A hit must name
             // the head, not just any collider of the body.
             head.setCenter({0, 2, 0});
             return head;
         },
         2.5f},
        {"upper part added before the lower one",
         [](PhysicsScene& s) -> engine::Collider& {
             GameObject& o = s.world.createObject("Body");
             auto& head = o.addComponent<engine::BoxCollider>();
             head.setCenter({0, 2, 0});
             // The body arrives between the two colliders, so it must take in one that was there
             // before it and one added later.
             o.addComponent<engine::RigidBody>().useGravity = false;
             o.addComponent<engine::SphereCollider>();
             return head;
         },
         2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        engine::Collider& expected = c.build(s);
        RaycastHit hit;
        ASSERT_TRUE(s.physics.raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::kEverything, hit));
        EXPECT_EQ(hit.collider, &expected);
        EXPECT_NEAR(hit.point.y, c.topY, 1e-3f);
        // The rows with a body have gravity off, so a step leaves the heights as they were.
        s.frames(1);  // and the same once stepped
        ASSERT_TRUE(s.physics.raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::kEverything, hit));
        EXPECT_NEAR(hit.point.y, c.topY, 1e-3f);
    }
}

TEST(PhysicsRaycastTest, SeesMovesAndResizesOnceSynced) {
    PhysicsScene s;
    GameObject& o = s.box("Box", {0, 0, 0}, {1, 1, 1});
    // Lets physics take in the old position and size first, so there is something outdated to
    // replace.
    s.frames(1);
    o.transform().setPosition({0, 0, 4});
    o.getComponent<engine::BoxCollider>()->setSize({1, 3, 1});
    s.physics.syncTransforms();  // as a controller does after a teleport, before probing
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast({0, 10, 4}, {0, -1, 0}, 20, LayerMask::kEverything, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    // The box now spans z = 3.5 to 4.5. A copy left at the old place would still be hit here.
    EXPECT_FALSE(s.physics.raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::kEverything, hit));
}

TEST(PhysicsRaycastTest, EveryShapeSetterIsSeenByTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build, change;
        float topY;  // where a ray from above meets it afterwards; NAN: it is passed through
    };
    // Tops follow from the new sizes with the object at the origin: box 4 / 2 = 2, capsule height
    // 5 / 2 = 2.5. Raising the capsule's radius to 1.25 makes its diameter 2.5 exceed its height
    // of 2, so the top is expected at the radius, 1.25.
    const Case cases[] = {
        {"box size", [](GameObject& o) { o.addComponent<engine::BoxCollider>(); },
         [](GameObject& o) {
             o.getComponent<engine::BoxCollider>()->setSize({1, 4, 1});
         },
         2.0f},
        {"sphere radius", [](GameObject& o) { o.addComponent<engine::SphereCollider>(); },
         [](GameObject& o) { o.getComponent<engine::SphereCollider>()->setRadius(1.5f); }, 1.5f},
        {"capsule height", [](GameObject& o) { o.addComponent<engine::CapsuleCollider>(); },
         [](GameObject& o) { o.getComponent<engine::CapsuleCollider>()->setHeight(5.0f); }, 2.5f},
        {"capsule radius", [](GameObject& o) { o.addComponent<engine::CapsuleCollider>(); },
         [](GameObject& o) { o.getComponent<engine::CapsuleCollider>()->setRadius(1.25f); }, 1.25f},
        {"centre", [](GameObject& o) { o.addComponent<engine::BoxCollider>(); },
         [](GameObject& o) {
             // Offset 2 plus half the default height, 0.5, puts the top at 2.5.
             o.getComponent<engine::BoxCollider>()->setCenter({0, 2, 0});
         },
         2.5f},
        {"made a trigger", [](GameObject& o) { o.addComponent<engine::BoxCollider>(); },
         [](GameObject& o) { o.getComponent<engine::BoxCollider>()->setIsTrigger(true); }, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& o = s.world.createObject("Shape");
        c.build(o);
        // The shape has already been stepped when it changes, so the setter must update a collider
        // that physics holds, not one it has yet to pick up.
        s.frames(2);
        c.change(o);
        s.frames(1);
        RaycastHit hit;
        const bool hitIt =
            s.physics.raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::kEverything, hit);
        // NAN compares unequal even to itself, so the marker for an expected miss has to be tested
        // with isnan.
        ASSERT_EQ(hitIt, !std::isnan(c.topY));
        if (hitIt) {
            EXPECT_NEAR(hit.point.y, c.topY, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace physics_test
