/*
 * Records each hook a component receives and compares the record with the order a component's life
 * should follow. Recorder writes to one process-wide list, which the fixture empties before each
 * test and the tests empty again between steps. Adding a component or switching an object on calls
 * hooks at once, while starting, updating and the end after destroy() come with World::frame. The
 * tests therefore look at the list both before and after running a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::GameObject;
using engine::World;

std::vector<std::string> gCalls;

class Recorder : public engine::Component {
public:
    // The id is put before each entry, so "c.awake" tells whose hook ran.
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void awake() override { gCalls.push_back(id_ + ".awake"); }
    void onEnable() override { gCalls.push_back(id_ + ".enable"); }
    void start() override { gCalls.push_back(id_ + ".start"); }
    void fixedUpdate() override { gCalls.push_back(id_ + ".fixed"); }
    void update() override { gCalls.push_back(id_ + ".update"); }
    void lateUpdate() override { gCalls.push_back(id_ + ".late"); }
    void onDisable() override { gCalls.push_back(id_ + ".disable"); }
    void onDestroy() override { gCalls.push_back(id_ + ".destroy"); }

private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject& o = world.createObject("A");
    o.addComponent<Recorder>();
    // No frame has run yet: awake and enable come from addComponent itself, since the object is
    // already active.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable"}));
    gCalls.clear();
    world.frame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.start", "r.fixed", "r.update", "r.late"}));
    gCalls.clear();
    // Destruction waits for the frame: the component still gets its update and late update there,
    // and only then is disabled and destroyed.
    world.destroy(o);
    world.frame(0.01f);  // half a step: no fixed hook
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.update", "r.late", "r.disable", "r.destroy"}));
    EXPECT_EQ(world.scene().roots().size(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject& parent = world.createObject("P");
    parent.setActive(false);
    // The child is switched on itself; only its parent holds it back, so adding the component must
    // call nothing.
    GameObject& child = world.createObject("C", &parent);
    child.addComponent<Recorder>("c");
    EXPECT_TRUE(gCalls.empty());
    world.frame(1 / 60.0f);
    EXPECT_TRUE(gCalls.empty());
    parent.setActive(true);
    // Both hooks run inside setActive, with no frame in between.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.enable"}));
    gCalls.clear();
    parent.setActive(false);
    parent.setActive(true);
    // Waking happens once: the second activation brings enable alone.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.disable", "c.enable"}));
}

// Whichever way a component leaves the world, it is disabled and destroyed exactly once.
TEST_F(LifecycleTest, EveryWayOutDisablesThenDestroysOnce) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject&, Recorder&)> leave;
    };
    const Case cases[] = {
        {"object destroyed", [](World& w, GameObject& o, Recorder&) { w.destroy(o); }},
        {"component destroyed twice",
         [](World& w, GameObject&, Recorder& r) {
             w.destroy(r);
             w.destroy(r);
         }},
        {"component and object destroyed",
         [](World& w, GameObject& o, Recorder& r) {
             w.destroy(r);
             w.destroy(o);
         }},
        {"scene switched", [](World& w, GameObject&,
                              Recorder&) { w.requestScene(std::make_unique<engine::Scene>()); }},
        {"world cleared", [](World& w, GameObject&, Recorder&) { w.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, because some of the ways out leave nothing to reuse.
        World w;
        GameObject& o = w.createObject("A");
        Recorder& r = o.addComponent<Recorder>();
        // Lets the component start first, so that it leaves in the middle of a normal life.
        w.frame(1 / 60.0f);
        gCalls.clear();
        c.leave(w, o, r);
        // Destroying and switching scenes are only requests until a frame runs; clearing takes
        // effect without one. The references o and r are not touched from here on.
        w.frame(1 / 60.0f);
        // How many update hooks still run before the end depends on the way out, so only the two
        // closing hooks are compared. A doubled destroy would show as an extra entry.
        std::erase_if(gCalls, [](const std::string& call) {
            return call != "r.disable" && call != "r.destroy";
        });
        EXPECT_EQ(gCalls, (std::vector<std::string>{"r.disable", "r.destroy"}));
    }
}

}  // namespace
