/*
 * Checks the entrance animation of a screen: enabling the host hides the listed items, then shows
 * them one after another with scale, spin or fade effects, and finally shows the items that wait
 * for the end. A test fills in the manager's fields, activates the host and steps the world,
 * reading object states and tweens in between. Timing is bracketed with runs slightly longer than
 * the expected waits. The same sequence can be replayed through a refresh flag.
 */
#include "game/ui/ui_animations_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "sdk/tween/tweens.hpp"

namespace {

using engine::GameObject;
using game::UIAnimationsManager;

// A screen with a manager on an inactive object, so its fields are set before the first enabling.
struct Screen {
    Screen() { manager = &host.addComponent<UIAnimationsManager>(); }

    GameObject& item(const char* name, bool withImage = false) {
        GameObject& o = world.createObject(name);
        if (withImage) o.addComponent<engine::Image>();
        return o;
    }
    void run(float seconds, float dt = 1 / 60.0f) {
        // Rounds to the nearest frame count, so a run is not one frame short through float error.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.frame(dt);
    }
    static float alpha(const GameObject& o) { return o.getComponent<engine::Image>()->color.a; }

    engine::World world;
    sdk::Tweens tweens{world};
    // The lambda deactivates the host while the members are being initialised, before the
    // constructor body adds the manager. The world has to be declared above it, since the lambda
    // creates the object there.
    GameObject& host = [this]() -> GameObject& {
        GameObject& h = world.createObject("Host");
        h.setActive(false);
        return h;
    }();
    UIAnimationsManager* manager = nullptr;
};

// With nothing to animate, no routine is started, so there is no end of sequence that could show
// the waiting items again.
TEST(UiBehaviourAnimations, EmptyItemListHidesTheWaitingItemsForGood) {
    Screen s;
    GameObject& waiting = s.item("Waiting");
    s.manager->nonScaleAbleItems = {&waiting};
    s.host.setActive(true);
    EXPECT_FALSE(waiting.activeSelf());
    EXPECT_EQ(s.world.routineCount(), 0);
    s.run(3);
    EXPECT_FALSE(waiting.activeSelf());
    EXPECT_EQ(s.tweens.count(), 0);
}

TEST(UiBehaviourAnimations, ItemsPopInOneAfterAnotherThenTheWaitingOnesShow) {
    Screen s;
    GameObject& a = s.item("A");
    GameObject& b = s.item("B");
    GameObject& waiting = s.item("Waiting");
    s.tweens.moveTo(a, {{"x", 5}, {"time", 10}});  // an old tween the replay must drop
    auto& m = *s.manager;
    m.scaleAbleItems = {&a, &b};
    m.nonScaleAbleItems = {&waiting};
    m.scaleType = UIAnimationsManager::ScaleType::easeOutBack;
    m.animationType = UIAnimationsManager::AnimationType::forthAnimType;
    s.host.setActive(true);

    // These checks run before any frame: activation alone drops the old move tween, shows the
    // first item and starts its scale and spin.
    EXPECT_EQ(s.tweens.find(a, "move"), nullptr);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(waiting.activeSelf());
    // The second item is already scaled to zero while hidden, so it cannot flash at full size when
    // its turn comes.
    EXPECT_EQ(b.transform().localScale(), glm::vec3(0.0f));
    const sdk::Tween* scale = s.tweens.find(a, "scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_FLOAT_EQ(scale->time(), 1.0f);
    EXPECT_EQ(scale->ease(), sdk::findEase("easeOutBack"));
    EXPECT_FALSE(scale->ignoresTimeScale());
    const sdk::Tween* spin = s.tweens.find(a, "rotate");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->ease(), &sdk::easeLinear);

    // One item appears per interval of at most 0.35 s: B is up after the first run, and the
    // waiting object after the second, once the list is done.
    s.run(0.35f);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(waiting.activeSelf());
    s.run(0.35f);
    EXPECT_TRUE(waiting.activeSelf());
    // 1.7 s have passed since A started its 1 s scale, so it must be at full size.
    s.run(1.0f);
    EXPECT_NEAR(a.transform().localScale().x, 1.0f, 1e-4f);
    // The spin's target is the number itself, taken as degrees about z.
    EXPECT_NEAR(a.transform().localEulerAngles().z, 2.0f, 1e-3f);
}

// The time scale is 0 throughout, so any progress comes from real time. ignoreTime covers the
// initial delay, the gap between items and the scale tween, but not the spin, whose angle
// therefore stays at 0 to the end.
TEST(UiBehaviourAnimations, RealTimeSequenceRunsWhilePausedButTheSpinWaits) {
    Screen s;
    GameObject& a = s.item("A");
    GameObject& b = s.item("B");
    auto& m = *s.manager;
    m.scaleAbleItems = {&a, &b};
    m.ignoreTime = true;
    m.isInitialDelay = true;
    m.initialDelay = 0.5f;
    m.animationType = UIAnimationsManager::AnimationType::thirdAnimType;
    s.world.time().timeScale = 0.0f;
    s.host.setActive(true);
    EXPECT_FALSE(a.activeSelf());
    // Slightly more than the 0.5 s initial delay, so the first item has just appeared.
    s.run(0.55f);
    ASSERT_TRUE(a.activeSelf());
    EXPECT_TRUE(s.tweens.find(a, "scale")->ignoresTimeScale());
    EXPECT_FALSE(s.tweens.find(a, "rotate")->ignoresTimeScale());
    s.run(0.35f);
    EXPECT_TRUE(b.activeSelf());
    s.run(1.0f);
    EXPECT_NEAR(a.transform().localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(a.transform().localEulerAngles().y, 0.0f, 1e-4f);
}

// appearTime x 60 steps, each appearTime / 60 s long and each adding 1 / (appearTime x 60).
TEST(UiBehaviourAnimations, FadeRaisesAlphaByOneInAppearTimeTimesSixtySteps) {
    // For 1.0 that is 60 steps of 1/60 s, each adding 1/60. For 0.5 it is 30 steps of 1/120 s,
    // each adding 1/30, so the whole fade takes only 0.25 s.
    for (float appearTime : {1.0f, 0.5f}) {
        const float steps = appearTime * 60;
        const float step = appearTime / 60;
        Screen s;
        GameObject& a = s.item("A", true);
        s.manager->scaleAbleItems = {&a};
        s.manager->alphaChange = true;
        s.manager->appearTime = appearTime;
        s.host.setActive(true);
        EXPECT_EQ(a.getComponent<engine::Image>()->color, glm::vec4(0.0f));
        // Stopping half a step after the tenth keeps the check away from a step boundary, and
        // frames of an eighth of a step keep the steps from being stretched. Alpha is then 10/60
        // or 10/30.
        s.run(step * 10.5f, step / 8);
        EXPECT_NEAR(Screen::alpha(a), 10 / steps, 1e-4f) << appearTime;
        // Together with the first run this goes past the last step, so it also shows that alpha
        // stays at 1 afterwards.
        s.run(step * steps, step / 8);
        EXPECT_NEAR(Screen::alpha(a), 1.0f, 1e-4f) << appearTime;
    }
}

TEST(UiBehaviourAnimations, FromToStartsTransparentAndScalesBetweenItsValues) {
    Screen s;
    GameObject& a = s.item("A", true);
    auto& m = *s.manager;
    m.scaleAbleItems = {&a};
    m.fromTo = true;
    m.scaleFrom = {0.5f, 0.5f, 0.5f};
    m.scaleTo = {2.0f, 3.0f, 4.0f};
    m.isInitialDelay = true;
    m.initialDelay = 0.2f;
    s.host.setActive(true);
    // The starting scale and the transparent colour must be in place during the initial delay,
    // before any frame has run.
    EXPECT_EQ(a.transform().localScale(), m.scaleFrom);
    EXPECT_EQ(a.getComponent<engine::Image>()->color, glm::vec4(0.0f));
    // Just past the 0.2 s delay the image is fully opaque at once; in this mode only the scale is
    // gradual.
    s.run(0.25f);
    EXPECT_EQ(a.getComponent<engine::Image>()->color, glm::vec4(1.0f));
    s.run(1.1f);
    // Exact equality requires the finished tween to land on scaleTo itself, with a different value
    // on each axis.
    EXPECT_EQ(a.transform().localScale(), m.scaleTo);
}

TEST(UiBehaviourAnimations, RefreshReplaysOnTheNextFrameAndClears) {
    Screen s;
    GameObject& a = s.item("A");
    GameObject& b = s.item("B");
    s.manager->scaleAbleItems = {&a, &b};
    s.host.setActive(true);
    // Lets the first sequence finish, so that B being hidden again below can only come from the
    // replay.
    s.run(2.0f);
    ASSERT_TRUE(b.activeSelf());
    s.manager->reFresh = true;
    // A single frame must consume the flag and restart the sequence: A is back near zero scale and
    // B is hidden until its turn.
    s.world.frame(1 / 60.0f);
    EXPECT_FALSE(s.manager->reFresh);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_LT(a.transform().localScale().x, 0.1f);
    s.run(0.4f);
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
