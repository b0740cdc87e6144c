#include <gtest/gtest.h>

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
    kept.setParent(&carrier, true);
    expectNear(kept.transform().position(), {1, 2, 3});
    EXPECT_NEAR(kept.transform().eulerAngles().y, 0.0f, 1e-3);

    GameObject& taken = world.createObject("Taken");
    taken.transform().setPosition({0, 0, 1});
    taken.setParent(&carrier, false);
    // Local (0,0,1) under a carrier turned right and doubled: two units along +x from it.
    expectNear(taken.transform().position(), {12, 0, 0});
    expectNear(taken.transform().forward(), {1, 0, 0});

    carrier.transform().translate({0, 0, 5});
    expectNear(kept.transform().position(), {1, 2, 8});  // children ride along
    kept.setParent(nullptr, true);
    expectNear(kept.transform().position(), {1, 2, 8});
}

TEST(TransformTest, EulerAnglesReadBackInTheirOwnRange) {
    engine::World world;
    GameObject& o = world.createObject("O");
    for (glm::vec3 euler : {glm::vec3(0, 90, 0), glm::vec3(0, 270, 0), glm::vec3(20, 180, 0),
                            glm::vec3(10, 45, 30)}) {
        o.transform().setEulerAngles(euler);
        expectNear(o.transform().eulerAngles(), euler);
    }
    o.transform().setEulerAngles({0, -90, 0});
    EXPECT_NEAR(o.transform().eulerAngles().y, 270.0f, 1e-3);
}

TEST(TransformTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
    engine::World world;
    GameObject& root = world.createObject("Canvas");
    GameObject& hud = world.createObject("HUD", &root);
    world.createObject("A", &hud);
    GameObject& b = world.createObject("B", &hud);
    world.createObject("C", &hud);
    b.setSiblingIndex(0);
    EXPECT_EQ(hud.child(0)->name(), "B");
    EXPECT_EQ(world.find("Canvas/HUD/C"), hud.child(2));
    EXPECT_EQ(root.find("HUD/B"), &b);
    EXPECT_EQ(world.find("Canvas/HUD/D"), nullptr);
    EXPECT_EQ(b.path(), "Canvas/HUD/B");
}

class Marker : public engine::Component {};

TEST(WorldTest, PersistentObjectsSurviveASceneSwitchOthersEnd) {
    engine::World world;
    GameObject& service = world.createObject("Service");
    service.addComponent<Marker>();
    world.dontDestroyOnLoad(service);
    GameObject& local = world.createObject("Local");
    local.addComponent<Marker>();
    EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 2u);

    world.requestScene(std::make_unique<engine::Scene>("Next"));
    world.frame(1 / 60.0f);
    EXPECT_EQ(world.scene().name(), "Next");
    EXPECT_EQ(world.find("Local"), nullptr);
    ASSERT_NE(world.find("Service"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Marker>(), world.find("Service")->getComponent<Marker>());
}

}  // namespace
