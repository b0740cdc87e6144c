#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "ui_scene.hpp"

namespace {

using engine::Button;
using engine::GameObject;

class UiHitTest : public UiScene {
protected:
    void SetUp() override { ui.setViewportSize({1080, 1920}); }

    // Counts clicks per button name.
    Button& counted(const std::string& name, GameObject& parent, glm::vec2 center) {
        Button& b = button(name, parent, center);
        b.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    std::map<std::string, int> clicks;
};

TEST_F(UiHitTest, PressGoesToTheTopmostInteractableWidget) {
    // Hierarchy order and sorting order disagree on purpose: the front canvas comes first.
    GameObject& front = canvas("Front", 5);
    GameObject& back = canvas("Back", 0);

    counted("Top", front, {200, 200});
    counted("Under", back, {200, 200});
    counted("First", back, {600, 600});
    counted("Second", back, {600, 600});  // a later sibling draws over First
    counted("Free", back, {600, 1000});
    counted("Locked", back, {600, 1000}).interactable = false;
    counted("Labelled", back, {200, 1000});
    widget("Caption", back, {0, 0}, {300, 300}, {200, 1000}).addComponent<engine::Text>().text =
        "Go";
    counted("Hidden", back, {200, 1400});
    widget("Blocker", back, {0, 0}, {300, 300}, {200, 1400}).addComponent<engine::Image>().color.a =
        0;
    counted("Below", back, {600, 1400});
    GameObject& closed = widget("Closed", back, {0, 0}, {300, 300}, {600, 1400});
    counted("Ghost", closed, {150, 150});
    closed.setActive(false);
    counted("Parent", back, {900, 200});
    auto& icon =
        widget("Icon", *back.find("Parent"), {0.5f, 0.5f}, {50, 50}).addComponent<engine::Image>();
    icon.raycastTarget = true;
    GameObject& off = widget("Off", back, {0, 0}, {100, 100}, {900, 600});
    off.addComponent<engine::Image>();
    off.addComponent<Button>().setEnabled(false);

    struct Case {
        const char* why;
        glm::vec2 at;       // canvas units
        const char* taker;  // "" when no one takes it
    };
    const Case cases[] = {
        {"a higher sorting order wins over hierarchy order", {200, 200}, "Top"},
        {"a later sibling is drawn on top", {600, 600}, "Second"},
        {"a non-interactable button on top swallows the press", {600, 1000}, ""},
        {"a plain label lets the press through", {200, 1000}, "Labelled"},
        {"a transparent raycast image still blocks", {200, 1400}, ""},
        {"an inactive parent hides its children", {600, 1400}, "Below"},
        {"a press on a child image bubbles to its button", {900, 200}, "Parent"},
        {"a switched-off button takes nothing and blocks with its image", {900, 600}, ""},
        {"empty canvas", {900, 1800}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject* hit = ui.hitTest(px(c.at));
        EXPECT_EQ(hit ? hit->name() : std::string(), c.taker);
        clicks.clear();
        tap(px(c.at));
        std::map<std::string, int> want;
        if (*c.taker) want[c.taker] = 1;
        EXPECT_EQ(clicks, want);
    }
}

TEST_F(UiHitTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    GameObject& root = canvas();
    Button& play = counted("Play", root, {500, 500});
    counted("Other", root, {800, 500});
    const glm::vec2 on = px({500, 500}), off = px({800, 500}), empty = px({500, 1500});
    const glm::vec4 normal = play.normalColor, pressed = play.pressedColor;
    auto tint = [&] { return play.graphic()->tint(); };

    input.press(on);
    frame();
    EXPECT_TRUE(play.isPressed());
    EXPECT_EQ(tint(), pressed);
    input.moveTo(empty);  // dragged off: back to normal, and letting go there does nothing
    frame();
    EXPECT_EQ(tint(), normal);
    input.moveTo(on);  // back over it before letting go still clicks
    frame();
    EXPECT_EQ(tint(), pressed);
    input.release();
    frame();
    EXPECT_EQ(clicks["Play"], 1);
    EXPECT_FALSE(play.isPressed());
    EXPECT_EQ(tint(), normal);

    clicks.clear();
    input.press(on);
    frame();
    input.moveTo(off);  // released over a different button: neither clicks
    input.release();
    frame();
    input.press(off);  // pressed elsewhere, released over Play: no click either
    frame();
    input.moveTo(on);
    input.release();
    frame();
    EXPECT_TRUE(clicks.empty());

    // A press and release fed within one frame still counts, as a quick tap does.
    input.press(on);
    input.release();
    frame();
    EXPECT_EQ(clicks["Play"], 1);

    // Made non-interactable while held: no click, and the disabled colour shows.
    clicks.clear();
    input.press(on);
    frame();
    play.interactable = false;
    input.release();
    frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(tint(), play.disabledColor);

    // Hidden while held: the press is dropped.
    play.interactable = true;
    input.press(on);
    frame();
    play.gameObject().setActive(false);
    frame();
    play.gameObject().setActive(true);
    input.release();
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiHitTest, PointerOverUiCoversTheWholeGestureThatStartedOnIt) {
    GameObject& root = canvas();
    widget("Panel", root, {0, 0}, {400, 400}, {300, 300}).addComponent<engine::Image>();
    const glm::vec2 on = px({300, 300}), off = px({800, 1500});

    input.moveTo(on);
    frame();
    EXPECT_TRUE(ui.pointerOverUi());
    input.moveTo(off);
    frame();
    EXPECT_FALSE(ui.pointerOverUi());

    input.press(on);
    frame();
    input.moveTo(off);  // a swipe that began on the panel stays the UI's
    frame();
    EXPECT_TRUE(ui.pointerOverUi());
    input.release();
    frame();
    EXPECT_TRUE(ui.pointerOverUi()) << "the frame it is let go";
    frame();
    EXPECT_FALSE(ui.pointerOverUi());

    input.press(off);  // a swipe that began on the track is the game's
    frame();
    EXPECT_FALSE(ui.pointerOverUi());
}

TEST_F(UiHitTest, APressOnAnInteractableControlIsNeverTheGameWorlds) {
    GameObject& root = canvas();
    counted("Pause", root, {300, 300});
    counted("Locked", root, {800, 300}).interactable = false;
    struct Case {
        const char* why;
        glm::vec2 at;  // canvas units
        bool worlds;   // the game world sees the press
    };
    for (const Case c :
         {Case{"on a locked button", {800, 300}, true}, Case{"on no widget", {500, 1500}, true},
          Case{"on a button", {300, 300}, false}}) {
        SCOPED_TRACE(c.why);
        input.press(px(c.at));
        frame();
        EXPECT_EQ(engine::Input::worldPointerDown(), c.worlds);
        EXPECT_EQ(engine::Input::worldPointerHeld(), c.worlds);
        input.moveTo(px({500, 1500}));  // dragged off the control, it stays the control's
        frame();
        EXPECT_EQ(engine::Input::worldPointerHeld(), c.worlds);
        input.release();
        frame();
        EXPECT_FALSE(engine::Input::worldPointerHeld());
    }
    // The press after the button's is judged afresh.
    input.press(px({500, 1500}));
    frame();
    EXPECT_TRUE(engine::Input::worldPointerDown());
    input.release();
    frame();
}

TEST_F(UiHitTest, TappingTheScreenCentreOfAButtonClicksIt) {
    GameObject& root = canvas();
    GameObject& panel = widget("Panel", root, {1, 0}, {300, 300}, {-200, 250});
    Button& ok = counted("Ok", panel, {150, 150});
    counted("Close", panel, {250, 250});

    const auto centre = ui.screenCenterOf(ok.gameObject());
    ASSERT_TRUE(centre);
    EXPECT_EQ(ui.hitTest(*centre), &ok.gameObject());
    tap(*centre);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Ok", 1}}));

    panel.setActive(false);
    EXPECT_FALSE(ui.screenCenterOf(ok.gameObject()));
}

TEST_F(UiHitTest, ClickRunsListenersAndSurvivesChangesDuringIt) {
    GameObject& root = canvas();
    Button& b = button("B", root, {500, 500});
    std::string calls;
    int second = 0;
    b.addListener([&] {
        calls += "a";
        b.removeListener(second);  // removed during the click: still runs this time
    });
    second = b.addListener([&] { calls += "b"; });
    const int third = b.addListener([&] { calls += "c"; });
    b.removeListener(third);
    b.click();
    b.click();
    EXPECT_EQ(calls, "aba");

    b.removeAllListeners();
    b.addListener([] { throw std::runtime_error("broken handler"); });
    engine::LogCapture log;
    tap(px({500, 500}));  // the frame goes on
    EXPECT_TRUE(log.contains("broken handler"));
}

}  // namespace
