#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "ui_scene.hpp"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;

// Compares the four edges one by one, so a failure shows which edge moved. The trace carries the
// widget's name, since a failed check would otherwise point only at this helper. The tolerance
// absorbs float rounding, for instance in the thirds of the landscape case.
void expectRect(const UiRect& got, const UiRect& want, const char* what) {
    SCOPED_TRACE(what);
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(got.min.x, want.min.x, kTolerance);
    EXPECT_NEAR(got.min.y, want.min.y, kTolerance);
    EXPECT_NEAR(got.max.x, want.max.x, kTolerance);
    EXPECT_NEAR(got.max.y, want.max.y, kTolerance);
}

using UiLayoutTest = UiScene;

TEST_F(UiLayoutTest, AnchorsFollowTheWindowSize) {
    GameObject& root = canvas();
    // Top-right corner button, a stretched bottom bar with a centred label, a fractional panel.
    GameObject& pause = widget("Pause", root, {1, 1}, {120, 120}, {-20, -20}, {1, 1});
    // The anchors end up spanning the parent's width, so the size's x is added to that width
    // instead of being the width: 1080 - 40 = 1040, from 20 to 1060. The y anchors stay together,
    // so 200 is the real height, and the pivot at the bottom puts the bar at 10 to 210.
    GameObject& bar = widget("Bar", root, {0, 0}, {-40, 200}, {0, 10}, {0.5f, 0});
    bar.getComponent<RectTransform>()->anchorMax = {1, 0};
    GameObject& label = widget("Label", bar, {0.5f, 0.5f}, {100, 50});
    // A zero size with the anchors apart makes the panel exactly the anchored part of its parent:
    // 0.1 to 0.9 of 1080 is 108 to 972, and 0.25 to 0.75 of 1920 is 480 to 1440.
    GameObject& panel = widget("Panel", root, {0.1f, 0.25f}, {0, 0});
    panel.getComponent<RectTransform>()->anchorMax = {0.9f, 0.75f};

    const float third = 1.0f / 3.0f;
    struct Case {
        glm::ivec2 window;
        // The y axis flips between the two rects of a pair, so the top edge in canvas units gives
        // the smaller pixel y. At half scale the pause button's top of 1900 becomes (1920 - 1900)
        // / 2 = 10 and its bottom of 1780 becomes 70.
        UiRect pause[2], bar[2], label[2], panel[2];  // canvas units, window pixels
    };
    const Case cases[] = {
        // Half the reference size: half a pixel per unit.
        {{540, 960},
         {{{940, 1780}, {1060, 1900}}, {{470, 10}, {530, 70}}},
         {{{20, 10}, {1060, 210}}, {{10, 855}, {530, 955}}},
         {{{490, 85}, {590, 135}}, {{245, 892.5f}, {295, 917.5f}}},
         {{{108, 480}, {972, 1440}}, {{54, 240}, {486, 720}}}},
        {{1080, 1920},
         {{{940, 1780}, {1060, 1900}}, {{940, 20}, {1060, 140}}},
         {{{20, 10}, {1060, 210}}, {{20, 1710}, {1060, 1910}}},
         {{{490, 85}, {590, 135}}, {{490, 1785}, {590, 1835}}},
         {{{108, 480}, {972, 1440}}, {{108, 480}, {972, 1440}}}},
        // Landscape: the design's height must fit, so 3/8 pixel per unit and a canvas 10240/3 units
        // wide (the width/height blend alone would give a 1920x1080 one that cuts the design off).
        {{1280, 720},
         {{{3273 + third, 1780}, {3393 + third, 1900}}, {{1227.5f, 7.5f}, {1272.5f, 52.5f}}},
         {{{20, 10}, {3393 + third, 210}}, {{7.5f, 641.25f}, {1272.5f, 716.25f}}},
         {{{1656 + 2 * third, 85}, {1756 + 2 * third, 135}},
          {{621.25f, 669.375f}, {658.75f, 688.125f}}},
         {{{341 + third, 480}, {3072, 1440}}, {{128, 180}, {1152, 540}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        // The same widgets are laid out again for each window, so the result must depend on the
        // current size alone and not on the layout before it.
        ui.setViewportSize(c.window);
        ui.layout();
        const std::pair<GameObject*, const UiRect*> widgets[] = {
            {&pause, c.pause}, {&bar, c.bar}, {&label, c.label}, {&panel, c.panel}};
        for (auto [object, want] : widgets) {
            const RectTransform& rt = *object->getComponent<RectTransform>();
            expectRect(rt.canvasRect(), want[0], (object->name() + " in canvas units").c_str());
            expectRect(rt.pixelRect(), want[1], (object->name() + " in pixels").c_str());
        }
    }
}

// Follows one popup and its child through offset, scale and rotation. Unscaled and without the
// local offset, the popup spans 300 to 700 by 900 to 1100, and the child fills the 100 by 100
// corner at its top right.
TEST_F(UiLayoutTest, TransformMovesScalesAndTurnsAroundThePivot) {
    ui.setViewportSize({1080, 1920});
    GameObject& root = canvas();
    GameObject& popup = widget("Popup", root, {0, 0}, {400, 200}, {500, 1000});
    GameObject& inner = widget("Inner", popup, {1, 1}, {100, 100}, {0, 0}, {1, 1});
    inner.addComponent<engine::Image>();
    int clicks = 0;
    inner.addComponent<engine::Button>().addListener([&] { ++clicks; });

    // The scale applies about the pivot and the local position adds to the anchored one. The
    // centre moves from 500 to 540 and the 400 by 200 popup shrinks to 200 by 100, so its left
    // edge is 540 - 100 = 440.
    popup.transform().setLocalScale({0.5f, 0.5f, 1});
    popup.transform().setLocalPosition({40, 0, 0});
    ui.layout();
    // Halved about the popup's centre (540, 1000 after the offset); the child shrinks with it.
    expectRect(popup.getComponent<RectTransform>()->canvasRect(), {{440, 950}, {640, 1050}},
               "popup");
    expectRect(inner.getComponent<RectTransform>()->canvasRect(), {{590, 1000}, {640, 1050}},
               "inner");
    EXPECT_EQ(ui.hitTest(px({600, 1010})), &inner);
    EXPECT_EQ(ui.hitTest(px({700, 1100})), nullptr);  // where it would be unscaled

    // A quarter turn anticlockwise about the centre puts the top-right child at the top left.
    popup.transform().setLocalScale({1, 1, 1});
    popup.transform().setLocalPosition({0, 0, 0});
    // The child lies 100 to 200 right of the centre and 0 to 100 above it. Turning anticlockwise
    // maps (x, y) to (-y, x), which gives 100 to 0 left and 100 to 200 above: 400 to 500 by 1100
    // to 1200.
    popup.transform().setLocalEulerAngles({0, 0, 90});
    ui.layout();
    expectRect(inner.getComponent<RectTransform>()->canvasRect(), {{400, 1100}, {500, 1200}},
               "turned");

    // Scaled to nothing (a pop-in tween's first frame): no taps, no crash.
    popup.transform().setLocalEulerAngles({0, 0, 0});
    // At zero scale both widgets collapse onto the pivot (500, 1000), which is exactly the point
    // tapped, so a collapsed button must not count as hit even there.
    popup.transform().setLocalScale({0, 0, 1});
    tap(px({500, 1000}));
    EXPECT_EQ(ui.hitTest(px({500, 1000})), nullptr);
    EXPECT_EQ(clicks, 0);
}

// Runs the three kinds of group through one table. The expected numbers show the padding order to
// be left, right, top, bottom, and show that an inactive child takes neither room nor spacing.
TEST_F(UiLayoutTest, LayoutGroupsPlaceActiveChildrenInOrder) {
    using engine::LayoutGroup;
    using Align = LayoutGroup::ChildAlignment;
    ui.setViewportSize({1080, 1920});
    struct Case {
        const char* name;
        // Adds one kind of group and sets the fields that differ between kinds, then returns it as
        // the base class so the loop can set alignment and padding alike. The lambdas capture
        // nothing, which lets them convert to a plain function pointer.
        LayoutGroup& (*make)(GameObject&);
        Align align;
        glm::vec4 padding;
        std::vector<glm::vec2> sizes;  // the third child is inactive
        std::vector<UiRect> want;      // active children only, inside a 400x300 group at the origin
    };
    const Case cases[] = {
        {"row",
         [](GameObject& o) -> LayoutGroup& {
             // The active widths and two gaps make 100 + 60 + 40 + 10 = 210. Padding leaves 400 -
             // 10 - 20 = 370 across, so the row starts at 10 + (370 - 210) / 2 = 90. Down the
             // other axis 40 to 270 is left, and each child is centred on 155.
             auto& g = o.addComponent<engine::HorizontalLayoutGroup>();
             g.spacing = 5;
             return g;
         },
         Align::MiddleCenter,
         {10, 20, 30, 40},
         {{100, 50}, {60, 80}, {500, 500}, {40, 40}},
         {{{90, 130}, {190, 180}}, {{195, 115}, {255, 195}}, {{260, 135}, {300, 175}}}},
        {"column",
         [](GameObject& o) -> LayoutGroup& {
             // The column fills from the top: 300 to 250, a gap of 10, 240 to 160, a gap, then 150
             // to 110. The inactive 500 by 500 child would push the last one far down if it
             // counted.
             auto& g = o.addComponent<engine::VerticalLayoutGroup>();
             g.spacing = 10;
             return g;
         },
         Align::UpperLeft,
         {0, 0, 0, 0},
         {{100, 50}, {60, 80}, {500, 500}, {40, 40}},
         {{{0, 250}, {100, 300}}, {{0, 160}, {60, 240}}, {{0, 110}, {40, 150}}}},
        {"grid, as many columns as fit",
         [](GameObject& o) -> LayoutGroup& {
             // With the default 100 by 100 cells, three columns need 320 and four would need 430,
             // more than the 400 available. The block as a whole is aligned to the lower right, so
             // the lone fourth child starts at the block's left edge, 80, and not at the right.
             auto& g = o.addComponent<engine::GridLayoutGroup>();
             g.spacing = {10, 10};
             return g;
         },
         Align::LowerRight,
         {0, 0, 0, 0},
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {{{80, 110}, {180, 210}},
          {{190, 110}, {290, 210}},
          {{300, 110}, {400, 210}},
          {{80, 0}, {180, 100}}}},
        {"grid, two columns",
         [](GameObject& o) -> LayoutGroup& {
             // Seven cells of 50 would fit, but the count holds the grid to two columns. The
             // children's own sizes of 1 by 1 give way to the cell size.
             auto& g = o.addComponent<engine::GridLayoutGroup>();
             g.cellSize = {50, 40};
             g.constraintCount = 2;
             return g;
         },
         Align::UpperLeft,
         {5, 0, 5, 0},
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {{{5, 255}, {55, 295}}, {{55, 255}, {105, 295}}, {{5, 215}, {55, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = canvas(c.name);
        GameObject& group = widget("Group", root, {0, 0}, {400, 300}, {0, 0}, {0, 0});
        LayoutGroup& g = c.make(group);
        g.childAlignment = c.align;
        g.padding = c.padding;
        std::vector<GameObject*> placed;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // Each child's own anchors and offset are overridden by the group.
            GameObject& child =
                widget("Child" + std::to_string(i), group, {1, 1}, c.sizes[i], {999, 999});
            if (i == 2)
                child.setActive(false);
            else
                placed.push_back(&child);
        }
        ui.layout();
        // Stops here on a mismatch, because the loop below indexes both lists together.
        ASSERT_EQ(placed.size(), c.want.size());
        for (size_t i = 0; i < placed.size(); ++i)
            expectRect(placed[i]->getComponent<RectTransform>()->canvasRect(), c.want[i],
                       placed[i]->name().c_str());
        // Switched off so the next case is laid out with only its own canvas active.
        root.setActive(false);
    }
}

// The test never moves the fill itself: it names the fill image, sets a value and expects the
// layout to give the new width. A value of 2 out of 8 covers 400 * 2 / 8 = 100 units, so the right
// edge is at 200.
TEST_F(UiLayoutTest, SliderFillCoversTheValueFromTheLeft) {
    ui.setViewportSize({1080, 1920});
    GameObject& root = canvas();
    GameObject& bar = widget("Bar", root, {0, 0}, {400, 40}, {100, 100}, {0, 0});
    auto& slider = bar.addComponent<engine::Slider>();
    slider.setMaxValue(8);
    GameObject& fill = widget("Fill", bar, {0, 0}, {0, 0});
    fill.getComponent<RectTransform>()->anchorMax = {1, 1};
    slider.fillImage = &fill.addComponent<engine::Image>();
    // Anchored to the middle of the fill's right edge with a centred pivot, so its centre x must
    // equal that edge.
    GameObject& tip = widget("Tip", fill, {1, 0.5f}, {10, 10});

    // Going from 8 to 0 shows that the fill shrinks again, and 11 is over the maximum and must
    // look like 8.
    for (float value : {2.0f, 8.0f, 0.0f, 11.0f}) {
        SCOPED_TRACE(value);
        slider.setValue(value);
        ui.layout();
        const float width = 400.0f * std::min(value, 8.0f) / 8.0f;
        expectRect(fill.getComponent<RectTransform>()->canvasRect(),
                   {{100, 100}, {100 + width, 140}}, "fill");
        // What sits on the fill's edge rides along with it.
        EXPECT_NEAR(tip.getComponent<RectTransform>()->canvasRect().center().x, 100 + width, 1e-3f);
    }
}

TEST_F(UiLayoutTest, WorldSpaceCanvasFollowsItsObjectOnScreen) {
    ui.setViewportSize({1080, 1920});
    GameObject& label = canvas("NameLabel");
    auto& c = *label.getComponent<engine::Canvas>();
    c.worldSpace = true;
    c.size = {300, 100};
    label.transform().setPosition({2, 1, 5});
    // The offset is measured from the canvas's centre, which sits on the object's own point.
    GameObject& text = widget("Name", label, {0.5f, 0.5f}, {200, 60}, {0, 20});

    EXPECT_FALSE(ui.screenCenterOf(text)) << "no camera yet";
    // The projection is a plain function from world point to pixel, so the result can be worked
    // out: (2, 1, 5) gives 100 * 2 + 300 = 500 and 800 - 100 = 700, and the text's offset of 20 up
    // makes that 680.
    engine::Canvas::setWorldToScreen([](glm::vec3 p) -> std::optional<glm::vec2> {
        if (p.z < 0) return std::nullopt;  // behind the camera
        return glm::vec2(100 * p.x + 300, 800 - 100 * p.y);
    });
    ASSERT_TRUE(ui.screenCenterOf(text));
    EXPECT_NEAR(ui.screenCenterOf(text)->x, 500, 1e-3f);
    EXPECT_NEAR(ui.screenCenterOf(text)->y, 680, 1e-3f);  // 20 units up from the object's point
    // No layout or frame comes between the move and the query, so the position must be read from
    // the object at the time of the call.
    label.transform().setPosition({1, 1, 5});
    EXPECT_NEAR(ui.screenCenterOf(text)->x, 400, 1e-3f) << "moves along with its object";
    label.transform().setPosition({0, 0, -1});
    EXPECT_FALSE(ui.screenCenterOf(text));
    // The projection is static and would outlive this test. An empty function brings back the
    // state in which a world-space canvas has no screen position, which other tests expect.
    engine::Canvas::setWorldToScreen({});
}

// A phone's notch and home bar: widgets on the top and bottom edges, also inside a stretched
// HUD, move in by the insets; centred ones and stretched backgrounds stay where they were.
TEST_F(UiLayoutTest, SafeAreaInsetsPushEdgeWidgetsIn) {
    ui.setViewportSize({540, 1200});  // half a pixel per canvas unit, room to spare lengthwise
    GameObject& root = canvas();
    GameObject& background = widget("Background", root, {0, 0}, {0, 0});
    background.getComponent<RectTransform>()->anchorMax = {1, 1};
    GameObject& hud = widget("HUD", root, {0, 0}, {0, 0});
    hud.getComponent<RectTransform>()->anchorMax = {1, 1};
    GameObject& topBar = widget("TopBar", hud, {0, 1}, {300, 80}, {170, -80});
    GameObject& bottom = widget("Bottom", root, {0.5f, 0}, {400, 100}, {0, 60});
    GameObject& middle = widget("Middle", hud, {0.5f, 0.5f}, {200, 200});
    // A band along the bottom edge, like the menu's water: it stays, what is on it moves up.
    GameObject& band = widget("Band", root, {0, 0}, {0, 200}, {0, 0}, {0.5f, 0});
    band.getComponent<RectTransform>()->anchorMax = {1, 0};
    GameObject& onBand = widget("OnBand", band, {0.5f, 0}, {100, 60}, {0, 50});
    GameObject& turned = widget("Turned", hud, {0, 0}, {0, 0});
    turned.getComponent<RectTransform>()->anchorMax = {1, 1};
    turned.transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject& underTurned = widget("UnderTurned", turned, {0.5f, 1}, {100, 100}, {0, -50});

    const auto rectOf = [](GameObject& o) { return o.getComponent<RectTransform>()->canvasRect(); };
    const UiRect before[] = {rectOf(background),  rectOf(topBar), rectOf(bottom), rectOf(middle),
                             rectOf(underTurned), rectOf(band),   rectOf(onBand)};
    // 47 pixels at the top and 34 at the bottom (a notched phone held upright): 94 and 68 units.
    ui.setSafeArea({.top = 47, .bottom = 34});
    expectRect(rectOf(background), before[0], "a stretched background still fills the window");
    expectRect(rectOf(topBar),
               {before[1].min + glm::vec2(0, -94), before[1].max + glm::vec2(0, -94)},
               "the top bar moves down");
    expectRect(rectOf(bottom), {before[2].min + glm::vec2(0, 68), before[2].max + glm::vec2(0, 68)},
               "the bottom bar moves up");
    expectRect(rectOf(middle), before[3], "a centred widget stays");
    expectRect(rectOf(underTurned), before[4], "under a scaled frame nothing moves");
    expectRect(rectOf(band), before[5], "a band on the edge stays");
    expectRect(rectOf(onBand), {before[6].min + glm::vec2(0, 68), before[6].max + glm::vec2(0, 68)},
               "what stands on the band moves up");
    EXPECT_NEAR(ui.screenRectOf(topBar)->min.y, 20 + 47, 1e-3f) << "in window pixels, 47 lower";

    ui.setSafeArea({});
    expectRect(rectOf(topBar), before[1], "no insets, no shift");

    // On a window of the design's own shape the design shrinks to fit between the insets, and
    // the canvas (the background) grows to cover the window.
    ui.setViewportSize({540, 960});
    ui.setSafeArea({.top = 47, .bottom = 34, .left = 10});
    EXPECT_NEAR(rectOf(background).size().y, 960 * 1920 / 879.0f, 1e-2f);
    EXPECT_NEAR(ui.screenRectOf(topBar)->min.y, 47 + 40 * 879 / 1920.0f, 1e-3f);
    EXPECT_NEAR(ui.screenRectOf(topBar)->min.x, 10 + 20 * 879 / 1920.0f, 1e-3f);
}

}  // namespace
