// The world keeps lists instead of walking the scene: who is active, who waits to start, whose
// frame hooks are worth calling. These tests hold the lists to what a walk would say.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::GameObject;
using engine::World;

// One log shared by the hook-recording components here. It outlives each World, so a test clears
// it just before the frames whose calls it compares.
std::vector<std::string> gCalls;

// Overrides only the hooks it is told to, like the game's components do.
class OnlyUpdate : public engine::Component {
public:
    void update() override { gCalls.push_back("update"); }
};
class OnlyLate : public engine::Component {
public:
    void lateUpdate() override { gCalls.push_back("late"); }
};
class OnlyFixed : public engine::Component {
public:
    void fixedUpdate() override { gCalls.push_back("fixed"); }
};
// Adds nothing to the log itself. It sits first on the object, so a slip in sorting components by
// hook would show in what its neighbours report.
class NoHooks : public engine::Component {};
// Logs its own name instead of a fixed word, which makes the order among several components of one
// type visible.
class NamedUpdate : public engine::Component {
public:
    explicit NamedUpdate(std::string name) : name_(std::move(name)) {}
    void update() override { gCalls.push_back(name_); }

private:
    std::string name_;
};
class CountsStarts : public engine::Component {
public:
    void start() override { ++starts; }
    int starts = 0;
};
// Switches an object on from its own start, as the game's set-up components do.
class SwitchesOnAtStart : public engine::Component {
public:
    void start() override { target->setActive(true); }
    // Must be set before the first frame in which this component can start, as start() uses it
    // without a check. The case table sets it in the same statement that adds the component.
    GameObject* target = nullptr;
};
// Enables a component from its own start.
class EnablesAtStart : public engine::Component {
public:
    void start() override { target->setEnabled(true); }
    engine::Component* target = nullptr;
};

// The slow answer the cached one is held against: climb from the object to its root, and a single
// switched-off link makes it inactive. With A off and B on beneath it, B is inactive because the
// climb meets A. Even a fully switched-on chain needs a scene that is running.
bool walkedActive(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return o.scene() && o.scene()->isRunning();
}

// Compares the cached flag with the walk for each object in both scenes. The persistent scene has
// to be included, or an object moved there by dontDestroyOnLoad would drop out of the check.
void expectAgreement(World& world) {
    // The lambda calls itself for the children, so it needs a named std::function captured by
    // reference; a plain auto variable could not be used inside its own initializer.
    std::function<void(GameObject&)> check = [&](GameObject& o) {
        EXPECT_EQ(o.activeInHierarchy(), walkedActive(o)) << o.path();
        for (auto& c : o.children()) check(*c);
    };
    for (engine::Scene* s : {&world.scene(), &world.persistentScene()})
        for (auto& root : s->roots()) check(*root);
}

TEST(FrameBookkeeping, CachedActivityAgreesWithTheWalkAfterEveryKindOfChange) {
    World world;
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B", &a);
    GameObject& c = world.createObject("C", &b);
    GameObject& d = world.createObject("D");
    // The changes build on each other and their order matters: "parent on, child still off" only
    // means something after the two steps before it. Replacing the scene stands last, since the
    // lambdas hold references to objects of the old scene and none of them is used after that.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"parent off", [&] { a.setActive(false); }},
        {"child off under an inactive parent", [&] { b.setActive(false); }},
        {"parent on, child still off", [&] { a.setActive(true); }},
        {"child on", [&] { b.setActive(true); }},
        {"moved under an inactive object",
         [&] {
             // Switched off first, so that the move alone turns the still switched-on B, and C
             // below it, inactive.
             d.setActive(false);
             b.setParent(&d);
         }},
        {"created under an inactive object", [&] { world.createObject("E", &c); }},
        {"moved back to the root", [&] { b.setParent(nullptr); }},
        {"inactive root made active", [&] { d.setActive(true); }},
        {"moved under an active object", [&] { b.setParent(&d); }},
        {"kept across scenes", [&] { world.dontDestroyOnLoad(c); }},
        {"the scene replaced", [&] { world.setScene(std::make_unique<engine::Scene>("Next")); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Checked after each step and not once at the end, as a later change could put a stale
        // flag right again.
        expectAgreement(world);
    }
}

TEST(FrameBookkeeping, EachComponentGetsExactlyTheHooksItOverridesFrameAfterFrame) {
    gCalls.clear();
    World world;
    GameObject& o = world.createObject("O");
    o.addComponent<NoHooks>();
    auto& update = o.addComponent<OnlyUpdate>();
    o.addComponent<OnlyLate>();
    o.addComponent<OnlyFixed>();
    // Phase order, not the order of adding: the components go on as update, late, fixed. A frame
    // of 0.02 s is one fixed step, so "fixed" appears exactly once per frame.
    const std::vector<std::string> everyHook = {"fixed", "update", "late"};
    // Three rounds, because the first frame also starts the components while the later ones run
    // from lists that already exist.
    for (int frame = 0; frame < 3; ++frame) {
        gCalls.clear();
        world.frame(0.02f);
        EXPECT_EQ(gCalls, everyHook) << "frame " << frame;
    }
    // Switched off and on again, and joined by a newcomer of a type seen before.
    update.setEnabled(false);
    gCalls.clear();
    world.frame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"fixed", "late"}));
    update.setEnabled(true);
    // The second OnlyUpdate sits on another object, so with the first one enabled again the next
    // frame must log "update" twice.
    world.createObject("Newcomer").addComponent<OnlyUpdate>();
    gCalls.clear();
    world.frame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"fixed", "update", "update", "late"}));
}

// Waiting components are looked at again only after something changed: every way one of them
// can become startable must count as a change.
TEST(FrameBookkeeping, AWaitingComponentStartsOnTheFrameItComesOn) {
    struct Case {
        const char* name;
        // These are put in place before the first frame, and in each case exactly one of the three
        // is false: that one alone holds the start back.
        bool objectOn, parentOn, enabled;  // before the change
        std::function<void(World&, GameObject& waiting, GameObject& parent, CountsStarts&)> change;
    };
    const std::vector<Case> cases = {
        {"its object switched on", false, true, true,
         [](World&, GameObject& o, GameObject&, CountsStarts&) { o.setActive(true); }},
        {"its parent switched on", true, false, true,
         [](World&, GameObject&, GameObject& parent, CountsStarts&) { parent.setActive(true); }},
        {"it is enabled", true, true, false,
         [](World&, GameObject&, GameObject&, CountsStarts& c) { c.setEnabled(true); }},
        {"moved out from under a parent that is off", true, false, true,
         [](World&, GameObject& o, GameObject&, CountsStarts&) { o.setParent(nullptr); }},
        {"switched on by another's start", false, true, true,
         [](World& world, GameObject& o, GameObject&, CountsStarts&) {
             world.createObject("Switcher").addComponent<SwitchesOnAtStart>().target = &o;
         }},
        {"enabled by another's start", true, true, false,
         [](World& world, GameObject&, GameObject&, CountsStarts& c) {
             world.createObject("Enabler").addComponent<EnablesAtStart>().target = &c;
         }},
    };
    for (const auto& test : cases) {
        World world;
        GameObject& parent = world.createObject("Parent");
        GameObject& o = world.createObject("Waiting");
        o.setParent(&parent);
        auto& counter = o.addComponent<CountsStarts>();
        // All three switches are set before any frame runs, so the component is still waiting when
        // the frames begin.
        counter.setEnabled(test.enabled);
        o.setActive(test.objectOn);
        parent.setActive(test.parentOn);
        // Idle frames give the world time to look at the waiting component and pass it over. Only
        // then does the change have to bring it back into view.
        for (int frame = 0; frame < 3; ++frame) world.frame(0.02f);
        // A failed ASSERT leaves the whole test, so the remaining cases are not run after it.
        ASSERT_EQ(counter.starts, 0) << test.name;
        // In the last two cases this only adds a helper. The real switch happens inside the next
        // frame, when the helper's start() runs, and the counter must still start in that same
        // frame.
        test.change(world, o, parent, counter);
        world.frame(0.02f);
        EXPECT_EQ(counter.starts, 1) << test.name;
        // One more frame shows that start() is not repeated once the component has left the
        // waiting list.
        world.frame(0.02f);
        EXPECT_EQ(counter.starts, 1) << test.name;
    }
}

TEST(FrameBookkeeping, AComponentThatStartsLateKeepsItsPlaceInTheFrame) {
    World world;
    GameObject& late = world.createObject("Late");
    late.addComponent<NamedUpdate>("late");
    // Off before the first frame, so "early" and "last" start ahead of it although it was created
    // first.
    late.setActive(false);
    world.createObject("Early").addComponent<NamedUpdate>("early");
    world.createObject("Last").addComponent<NamedUpdate>("last");
    world.frame(0.02f);
    late.setActive(true);
    // Drops what the first frame logged, leaving just the two frames after the activation.
    gCalls.clear();
    world.frame(0.02f);
    world.frame(0.02f);
    // The order of creation holds, not the order of starting: "late" comes first in both frames,
    // including the one in which it starts.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late", "early", "last", "late", "early", "last"}));
}

}  // namespace
