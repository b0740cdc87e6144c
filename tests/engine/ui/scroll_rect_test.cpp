// A scroll window over a long text: drags, the wheel and the arrows move it within its ends, and
// what lies outside the window takes no taps.
#include "engine/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.hpp"
#include "ui_scene.hpp"

namespace {

using engine::ScrollRect;

class ScrollRectTest : public UiScene {
protected:
    void SetUp() override {
        ui.setViewportSize({1080, 1920});
        engine::GameObject& root = canvas();
        // 400 x 300 units in the middle of the canvas: rows 810 to 1110 of the window.
        engine::GameObject& window = widget("Window", root, {0.5f, 0.5f}, {400, 300});
        window.addComponent<engine::Image>();
        engine::GameObject& content = world.createObject("Content", &window);
        auto& rect = content.addComponent<engine::RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, 100};
        auto& text = content.addComponent<engine::Text>();
        for (int i = 1; i <= 30; ++i) text.text += "Line " + std::to_string(i) + "\n";
        scroll = &window.addComponent<ScrollRect>();
        scroll->content = &rect;
        frame();
    }

    void drag(glm::vec2 from, glm::vec2 to) {
        input.press(from);
        frame();
        input.moveTo(to);
        frame();
        input.release();
        frame();
    }

    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheTextWithTheFingerAndStopsAtItsEnds) {
    const float end = scroll->maxOffset();
    ASSERT_GT(end, 1000.0f) << "the content takes the height of its thirty lines";

    drag({540, 1000}, {540, 880});
    EXPECT_NEAR(scroll->offset(), 120.0f, 0.5f);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 120.0f, 0.5f);
    drag({540, 900}, {540, 960});
    EXPECT_NEAR(scroll->offset(), 60.0f, 0.5f);

    drag({540, 900}, {540, 960});
    drag({540, 900}, {540, 960});
    EXPECT_EQ(scroll->offset(), 0.0f) << "not above the first line";
    for (int i = 0; i < 12; ++i) drag({540, 1100}, {540, 820});
    EXPECT_EQ(scroll->offset(), end) << "not below the last";
}

TEST_F(ScrollRectTest, TheWheelAndTheArrowsScrollItByASteps) {
    input.scroll(-2.0f);  // towards the player: further down the text
    frame();
    EXPECT_FLOAT_EQ(scroll->offset(), 2 * scroll->wheelStep);
    input.pressNavigate(engine::NavDirection::Up);
    frame();
    EXPECT_FLOAT_EQ(scroll->offset(), scroll->wheelStep);
    input.pressNavigate(engine::NavDirection::Down);
    input.pressNavigate(engine::NavDirection::Down);
    frame();
    EXPECT_FLOAT_EQ(scroll->offset(), 3 * scroll->wheelStep);
}

TEST_F(ScrollRectTest, WhatIsScrolledOutOfTheWindowTakesNoTaps) {
    // A button 500 units down the text: below the window's bottom until the text moves up.
    engine::GameObject& content = scroll->content->gameObject();
    engine::Button& hidden = button("Hidden", content, {0, 0}, 80);
    hidden.gameObject().getComponent<engine::RectTransform>()->setAnchor({0.5f, 1});
    hidden.gameObject().getComponent<engine::RectTransform>()->anchoredPosition = {0, -500};
    int clicks = 0;
    hidden.addListener([&] { ++clicks; });
    frame();

    tap({540, 1310});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.hitTest({540, 1310}), nullptr);

    scroll->setOffset(400);
    tap({540, 910});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
