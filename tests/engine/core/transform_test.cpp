/*
 * Checks positions, rotations and matrices through a tree of objects, then the order and lookup of
 * children and what outlives a scene switch. Poses are set through one object and read through
 * another, often after a new parent, because a child's world pose depends on everything above it.
 * World matrices are kept between reads, so one test compares them with a product worked out
 * afresh from local values. Comparisons allow a small error, as the poses go through
 * floating-point rotations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::GameObject;

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, ParentingKeepsOrTakesOverTheWorldPose) {
    engine::World world;
    GameObject& carrier = world.createObject("Carrier");
    carrier.transform().setPosition({10, 0, 0});
    carrier.transform().setEulerAngles({0, 90, 0});
    carrier.transform().setLocalScale({2, 2, 2});

    GameObject& kept = world.createObject("Kept");
    kept.transform().setPosition({1, 2, 3});
    // With true the world pose stays and the local one is worked out anew, so neither the turn nor
    // the doubled scale of the carrier shows in the position.
    kept.setParent(&carrier, true);
    expectNear(kept.transform().position(), {1, 2, 3});
    EXPECT_NEAR(kept.transform().eulerAngles().y, 0.0f, 1e-3);

    GameObject& taken = world.createObject("Taken");
    taken.transform().setPosition({0, 0, 1});
    // With false the local numbers stay as they are and now count from the carrier, so the world
    // pose changes.
    taken.setParent(&carrier, false);
    // Local (0,0,1) under a carrier turned right and doubled: two units along +x from it.
    expectNear(taken.transform().position(), {12, 0, 0});
    expectNear(taken.transform().forward(), {1, 0, 0});

    // Moves along the world's axes even though the carrier is turned: z goes from 3 to 8 for the
    // child, and x stays.
    carrier.transform().translate({0, 0, 5});
    expectNear(kept.transform().position(), {1, 2, 8});  // children ride along
    // Leaving the parent with true keeps the place the child was carried to, not the one it had
    // before.
    kept.setParent(nullptr, true);
    expectNear(kept.transform().position(), {1, 2, 8});
}

// World matrices are kept between reads: each kind of change must show in the next read, on the
// object and below it.
TEST(TransformTest, TheWorldPoseFollowsEveryChangeAboveAndAfterReparenting) {
    struct Case {
        const char* name;
        std::function<void(GameObject& top, GameObject& middle, GameObject& leaf,
                           GameObject& other)>
            change;
    };
    // Before a change the leaf stands at (1, 1, 1). Turning the middle by 90 degrees takes it to
    // (2, 1, 0), and scaling the top by 3 takes it to (1, 3, 3).
    const std::vector<Case> cases = {
        {"the top moved",
         [](GameObject& top, auto&, auto&, auto&) {
             top.transform().setPosition({5, 0, 0});
         }},
        {"the middle turned",
         [](auto&, GameObject& middle, auto&, auto&) {
             middle.transform().setLocalEulerAngles({0, 90, 0});
         }},
        {"the top scaled",
         [](GameObject& top, auto&, auto&, auto&) {
             top.transform().setLocalScale({3, 3, 3});
         }},
        {"the leaf moved itself",
         [](auto&, auto&, GameObject& leaf, auto&) {
             leaf.transform().setLocalPosition({0, 0, 4});
         }},
        {"the leaf handed to another parent, keeping its local pose",
         [](auto&, auto&, GameObject& leaf, GameObject& other) { leaf.setParent(&other, false); }},
        {"the middle handed to another parent, keeping its local pose",
         [](auto&, GameObject& middle, auto&, GameObject& other) {
             middle.setParent(&other, false);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        engine::World world;
        GameObject& top = world.createObject("Top");
        GameObject& middle = world.createObject("Middle", &top);
        GameObject& leaf = world.createObject("Leaf", &middle);
        GameObject& other = world.createObject("Other");
        other.transform().setPosition({0, 7, 0});  // first: the leaf's pose is the newest
        // The half turn makes the new parent's rotation count: the leaf handed over with local (0,
        // 0, 1) ends at (0, 7, -1), not at (0, 7, 1).
        other.transform().setEulerAngles({0, 180, 0});
        top.transform().setPosition({1, 0, 0});
        middle.transform().setLocalPosition({0, 1, 0});
        leaf.transform().setLocalPosition({0, 0, 1});
        (void)leaf.transform().localToWorldMatrix();  // worked out and kept
        test.change(top, middle, leaf, other);
        // What a walk from the root gives.
        glm::mat4 walked(1.0f);
        // Climbs from the leaf to the root, putting each parent's translation, rotation and scale
        // to the left of what is gathered so far. It reads local values only, so a stale kept
        // matrix cannot slip into the expected result.
        for (const engine::Transform* t = &leaf.transform(); t; t = t->parent())
            walked = glm::translate(glm::mat4(1.0f), t->localPosition()) *
                     glm::mat4_cast(t->localRotation()) *
                     glm::scale(glm::mat4(1.0f), t->localScale()) * walked;
        // The fourth column of the matrix holds the position.
        expectNear(leaf.transform().position(), glm::vec3(walked[3]));
        const glm::mat4 kept = leaf.transform().localToWorldMatrix();
        // The first three columns carry rotation and scale, which the position alone would not
        // check. The bottom row is left out.
        for (int column = 0; column < 4; ++column)
            expectNear(glm::vec3(kept[column]), glm::vec3(walked[column]));
    }
}

TEST(TransformTest, EulerAnglesReadBackInTheirOwnRange) {
    engine::World world;
    GameObject& o = world.createObject("O");
    // One rotation can be written as several sets of angles, so (20, 180, 0) has to come back as
    // itself and not as an equal set with other numbers.
    for (glm::vec3 euler : {glm::vec3(0, 90, 0), glm::vec3(0, 270, 0), glm::vec3(20, 180, 0),
                            glm::vec3(10, 45, 30)}) {
        o.transform().setEulerAngles(euler);
        expectNear(o.transform().eulerAngles(), euler);
    }
    o.transform().setEulerAngles({0, -90, 0});
    // Negative angles read back on the positive side: -90 becomes 270.
    EXPECT_NEAR(o.transform().eulerAngles().y, 270.0f, 1e-3);
}

TEST(TransformTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
    engine::World world;
    GameObject& root = world.createObject("Canvas");
    GameObject& hud = world.createObject("HUD", &root);
    world.createObject("A", &hud);
    GameObject& b = world.createObject("B", &hud);
    world.createObject("C", &hud);
    // The order A, B, C becomes B, A, C, so C is still the child at index 2.
    b.setSiblingIndex(0);
    EXPECT_EQ(hud.child(0)->name(), "B");
    EXPECT_EQ(world.find("Canvas/HUD/C"), hud.child(2));
    // The search from an object leaves out that object's own name, while world.find starts with
    // the root's name.
    EXPECT_EQ(root.find("HUD/B"), &b);
    EXPECT_EQ(world.find("Canvas/HUD/D"), nullptr);
    EXPECT_EQ(b.path(), "Canvas/HUD/B");
}

// Carries nothing; it gives the type searches something to count.
class Marker : public engine::Component {};

TEST(WorldTest, PersistentObjectsSurviveASceneSwitchOthersEnd) {
    engine::World world;
    GameObject& service = world.createObject("Service");
    service.addComponent<Marker>();
    world.dontDestroyOnLoad(service);
    GameObject& local = world.createObject("Local");
    local.addComponent<Marker>();
    EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 2u);

    // Only a request: the switch happens in the frame that follows.
    world.requestScene(std::make_unique<engine::Scene>("Next"));
    world.frame(1 / 60.0f);
    EXPECT_EQ(world.scene().name(), "Next");
    EXPECT_EQ(world.find("Local"), nullptr);
    // An ASSERT, because the next line uses the found object through the pointer.
    ASSERT_NE(world.find("Service"), nullptr);
    // Only the persistent marker is left, so the search by type must end at the same component as
    // the search by name.
    EXPECT_EQ(world.findObjectOfType<Marker>(), world.find("Service")->getComponent<Marker>());
}

}  // namespace
