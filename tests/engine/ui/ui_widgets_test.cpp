/*
 * Exercises slider, image, text and input field, partly through their setters and partly through
 * simulated input. Pointer input is scripted on `input` and takes effect when a frame runs, while
 * typed text and keys are handed to `ui.handleEvent` as SDL events and act at once. Tables of
 * cases build a new widget per row, so no state carries over from one row to the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui_scene.hpp"

namespace {

using engine::GameObject;
using engine::Image;

using UiWidgetTest = UiScene;

// Covers values outside the range, a value that is not a number, rounding, and ranges that are
// empty or reversed. With a minimum of 2 and a maximum of 1, the minimum wins and the value is 2.
TEST_F(UiWidgetTest, SliderKeepsItsValueInRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    };
    const Case cases[] = {
        {0, 1, false, 1.5f, 1},         {0, 1, false, -2, 0}, {0, 1, false, NAN, 0.25f},
        {0, 10, true, 3.6f, 4},         {5, 5, false, 7, 5},  {2, 1, false, 3, 2},  // max below min
        {-10, 10, false, -4.5f, -4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        auto& s = world.createObject("S").addComponent<engine::Slider>();
        // Gives the slider a known value first. In the NAN row this shows that the setter keeps
        // the old value, 0.25, as the range 0 to 1 does not disturb it.
        s.setValue(0.25f);
        s.wholeNumbers = c.whole;
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.want);
    }
    auto& s = world.createObject("Shrinks").addComponent<engine::Slider>();
    s.setMaxValue(100);
    s.setValue(80);
    // Lowering the maximum pulls the value down at once, without another `setValue`: 80 becomes
    // 50, which is the full 1 when normalized.
    s.setMaxValue(50);
    EXPECT_FLOAT_EQ(s.value(), 50);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
}

TEST_F(UiWidgetTest, DraggingASliderSetsItsValue) {
    ui.setViewportSize({1080, 1920});
    GameObject& root = canvas();
    GameObject& bar = widget("Volume", root, {0, 0}, {400, 40}, {100, 100}, {0, 0});
    bar.addComponent<Image>();
    auto& s = bar.addComponent<engine::Slider>();
    s.setMaxValue(20);

    // The bar runs from x 100 to 500, so 200 is (200 - 100) / 400 = 0.25 of the way and gives 5
    // out of 20. The press is seen only once the frame runs.
    input.press(px({200, 120}));  // a quarter across
    frame();
    EXPECT_FLOAT_EQ(s.value(), 5);
    // The bar ends at 500, so the pointer is now off it. The drag goes on all the same and the
    // value stops at the maximum.
    input.moveTo(px({700, 120}));  // dragged past the end
    frame();
    EXPECT_FLOAT_EQ(s.value(), 20);
    input.release();
    frame();

    s.interactable = false;
    // A tap at the left end would set a live slider to 0, so an unchanged 20 shows that it was
    // ignored.
    tap(px({100, 120}));
    EXPECT_FLOAT_EQ(s.value(), 20);
}

// Measures the filled part by adding up the triangles that `geometry` returns for a unit rect,
// where the area equals the fill amount. An amount above 1 fills the whole rect and no more.
TEST_F(UiWidgetTest, FilledImageShowsItsFillAmount) {
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        float amount;
        float area;  // of a unit rect
    };
    using T = Image::Type;
    using M = Image::FillMethod;
    const Case cases[] = {
        {T::Simple, M::Horizontal, 0.3f, 1.0f},  // a simple image ignores the fill
        {T::Filled, M::Horizontal, 0.3f, 0.3f},    {T::Filled, M::Horizontal, 0.0f, 0.0f},
        {T::Filled, M::Radial360, 0.125f, 0.125f}, {T::Filled, M::Radial360, 0.25f, 0.25f},
        {T::Filled, M::Radial360, 0.5f, 0.5f},     {T::Filled, M::Radial360, 0.75f, 0.75f},
        {T::Filled, M::Radial360, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << "/" << int(c.method) << " " << c.amount);
        Image image;
        image.type = c.type;
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        const auto v = image.geometry({{0, 0}, {1, 1}});
        // The vertices are read in threes below, so a count that is not a multiple of three would
        // run past the end. An empty list is valid and gives the area 0.
        ASSERT_EQ(v.size() % 3, 0u);
        float area = 0;
        for (size_t i = 0; i < v.size(); i += 3) {
            const glm::vec2 a = v[i + 1].position - v[i].position,
                            b = v[i + 2].position - v[i].position;
            // Half the absolute cross product of two edges is a triangle's area whichever way it
            // winds. Overlapping triangles would be counted twice and fail the sum.
            area += std::abs(a.x * b.y - a.y * b.x) / 2;
            for (size_t k = i; k < i + 3; ++k) {  // uv follows position, v downwards
                EXPECT_NEAR(v[k].uv.x, v[k].position.x, 1e-5f);
                EXPECT_NEAR(v[k].uv.y, 1 - v[k].position.y, 1e-5f);
            }
        }
        EXPECT_NEAR(area, c.area, 1e-4f);
        // Area alone does not tell which part is filled, so the quarter turn and the horizontal
        // fill are also checked by position.
        if (c.method == M::Radial360 &&
            c.amount == 0.25f) {  // from the top, clockwise: the right upper quarter
            for (const auto& p : v)
                EXPECT_TRUE(p.position.x >= 0.5f - 1e-5f && p.position.y >= 0.5f - 1e-5f);
        }
        if (c.type == T::Filled && c.method == M::Horizontal) {
            for (const auto& p : v) EXPECT_LE(p.position.x, c.amount + 1e-5f);
        }
    }
}

// Compares the textures that `render` returns by identity: the same one means the earlier result
// was reused, a different one means the text was drawn again.
TEST_F(UiWidgetTest, TextRendersAgainOnlyWhenWhatItShowsChanges) {
    auto& label = world.createObject("Label").addComponent<engine::Text>();
    label.text = "Level 12 complete";
    label.fontSize = 40;
    const float kWidth = 1000;
    auto first = label.render(1, kWidth);
    ASSERT_TRUE(first) << "DejaVu Sans ships in assets/fonts";
    EXPECT_EQ(label.render(1, kWidth), first);

    // A change may alter the text component or one of the two arguments of `render`, so `apply`
    // gets all three.
    struct Change {
        const char* what;
        std::function<void(engine::Text&, float& scale, float& width)> apply;
        bool rendersAgain;
    };
    const Change changes[] = {
        {"text", [](engine::Text& t, float&, float&) { t.text = "Level 13 complete"; }, true},
        {"font size", [](engine::Text& t, float&, float&) { t.fontSize = 50; }, true},
        {"pixel density", [](engine::Text&, float& s, float&) { s = 2; }, true},
        {"colour",
         [](engine::Text& t, float&, float&) {
             t.color = {1, 0, 0, 1};
         },
         true},
        {"bold face", [](engine::Text& t, float&, float&) { t.bold = true; }, true},
        {"wrap width", [](engine::Text&, float&, float& w) { w = 300; }, true},
        {"alpha only", [](engine::Text& t, float&, float&) { t.color.a = 0.5f; }, false},
        {"nothing", [](engine::Text&, float&, float&) {}, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A new label per change keeps the changes from adding up. Rendering before and after with
        // only `apply` in between ties the outcome to that one change.
        auto& fresh = world.createObject(c.what).addComponent<engine::Text>();
        fresh.text = label.text;
        float scale = 1, width = kWidth;
        auto before = fresh.render(scale, width);
        c.apply(fresh, scale, width);
        auto after = fresh.render(scale, width);
        ASSERT_TRUE(after);
        EXPECT_EQ(after != before, c.rendersAgain);
    }

    // Narrower than the line: it wraps, taller and no wider than the rect.
    label.wrap = true;
    // At 1000 wide the line fits even with wrapping on, so this height is that of a single line.
    // At 200 it must break, and with wrapping off the same width leaves it on one line.
    const int oneLine = label.render(1, kWidth)->height();
    const auto wrapped = label.render(1, 200);
    EXPECT_GT(wrapped->height(), oneLine);
    EXPECT_LE(wrapped->width(), 200);
    label.wrap = false;
    EXPECT_EQ(label.render(1, 200)->height(), oneLine);
    // Empty text gives no texture at all, so callers have to check the result.
    label.text.clear();
    EXPECT_FALSE(label.render(1, 200));
}

// The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated.
// Text longer than SDL's buffer would be cut.
SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// Only the key code is filled in. The modifiers and the rest stay zero, as for a key pressed
// alone.
SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

// Walks one field through a whole edit: ignored before focus, typed into, filled up, deleted from,
// ended, and then set from code.
TEST_F(UiWidgetTest, InputFieldTakesTypingUpToItsLimitOnceFocused) {
    ui.setViewportSize({1080, 1920});
    GameObject& root = canvas();
    GameObject& box = widget("Name", root, {0, 0}, {600, 120}, {540, 900});
    box.addComponent<Image>();
    auto& field = box.addComponent<engine::InputField>();
    // Only the placeholder is handed to the field. This text is not, yet the field is expected to
    // write into it.
    auto& shown = widget("Text", box, {0.5f, 0.5f}, {580, 100}).addComponent<engine::Text>();
    auto& hint = widget("Placeholder", box, {0.5f, 0.5f}, {580, 100}).addComponent<engine::Text>();
    hint.text = "Your name";
    field.placeholder = &hint;
    field.setCharacterLimit(8);
    std::vector<std::string> changes, ends;
    field.addValueChangedListener([&](const std::string& t) { changes.push_back(t); });
    field.addEndEditListener([&](const std::string& t) { ends.push_back(t); });
    frame();
    EXPECT_TRUE(hint.enabled());

    // A false result means the event was not used. Once the field has focus, it claims typed text
    // even when it has no room for it.
    EXPECT_FALSE(ui.handleEvent(typed("ignored"))) << "not focused yet";
    tap(px({540, 900}));
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(ui.handleEvent(typed("Hello")));
    // "Hello" leaves room for three of the eight characters, so only " Wo" of " World" goes in.
    EXPECT_TRUE(ui.handleEvent(typed(" World")));
    EXPECT_EQ(field.text(), "Hello Wo");
    EXPECT_TRUE(ui.handleEvent(typed("!")));  // full: taken, but nothing added
    EXPECT_EQ(field.text(), "Hello Wo");
    EXPECT_EQ(shown.text, "Hello Wo");
    EXPECT_FALSE(hint.enabled());

    // Lengths count characters, not bytes, and backspace removes a whole one.
    for (int i = 0; i < 4; ++i) ui.handleEvent(key(SDLK_BACKSPACE));
    ui.handleEvent(typed("\xC3\xB1\xC3\xA9"));  // ñé: two characters, four bytes
    ui.handleEvent(
        typed("\xE2\x82\xAC"
              "uro"));  // €uro: room for two of them
    EXPECT_EQ(field.text(),
              "Hell\xC3\xB1\xC3\xA9\xE2\x82\xAC"
              "u");
    // The first step removes the "u", the second all three bytes of the euro sign. Removing a
    // single byte would leave invalid UTF-8.
    ui.handleEvent(key(SDLK_BACKSPACE));
    ui.handleEvent(key(SDLK_BACKSPACE));
    EXPECT_EQ(field.text(), "Hell\xC3\xB1\xC3\xA9");
    // The "!" typed into the full field is not among them, since it changed nothing.
    EXPECT_EQ(changes.size(), 10u);  // two typed, four deleted, two typed, two deleted
    EXPECT_TRUE(ends.empty());

    // Return ends the edit; a tap elsewhere would too.
    EXPECT_TRUE(ui.handleEvent(key(SDLK_RETURN)));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Hell\xC3\xB1\xC3\xA9"});
    // The box spans 240 to 840 by 840 to 960, so the first tap gives it focus again and the second
    // lands outside. The edit ends and is reported although the text did not change.
    tap(px({540, 900}));
    tap(px({100, 100}));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends.size(), 2u);

    // Scripts set the text directly; the limit still holds and line breaks are dropped.
    field.setText("Captain\nMarina");
    // The line break goes before the characters are counted: "Captain" is seven, which leaves one
    // for the "M".
    EXPECT_EQ(field.text(), "CaptainM");
    field.setText("");
    EXPECT_TRUE(hint.enabled());
    EXPECT_EQ(shown.text, "");
}

}  // namespace
