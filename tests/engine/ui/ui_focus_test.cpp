// Keyboard and gamepad focus over a menu panel, driven by synthesised SDL events as the window
// would deliver them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/sdl_input.hpp"
#include "ui_scene.hpp"

namespace {

using engine::Button;
using engine::GameObject;

SDL_Event key(SDL_Keycode sym, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event pad(Uint8 button, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// A panel as the main menu has it: PLAY over a row of three, and a modal dialog that can cover it.
class UiFocusTest : public UiScene {
protected:
    void SetUp() override {
        ui.setViewportSize({1080, 1920});
        GameObject& menu = canvas("Menu");
        counted("Play", menu, {540, 900});
        counted("Store", menu, {240, 700});
        counted("Daily", menu, {540, 700});
        counted("Settings", menu, {840, 700});
        dialog = &canvas("Dialog", 1);
        GameObject& cover = widget("Cover", *dialog, {0.5f, 0.5f}, {1080, 1920});
        cover.addComponent<engine::Image>();
        counted("Ok", *dialog, {540, 300});
        dialog->setActive(false);
    }
    void counted(const std::string& name, GameObject& parent, glm::vec2 center) {
        button(name, parent, center).addListener([this, name] { ++clicks[name]; });
    }
    // One key or pad button pressed and let go, a frame each.
    void hit(SDL_Event down) {
        engine::feedSdlEvent(input, down, {1080, 1920});
        frame();
        SDL_Event up = down;
        up.type = down.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
        engine::feedSdlEvent(input, up, {1080, 1920});
        frame();
    }
    std::string focused() const {
        return ui.focusedButton() ? ui.focusedButton()->gameObject().name() : "";
    }
    GameObject* dialog = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(UiFocusTest, ArrowsMoveTheFocusAndEnterClicksIt) {
    EXPECT_EQ(focused(), "");  // no frame until the keyboard is used
    hit(key(SDLK_DOWN));
    EXPECT_EQ(focused(), "Play");  // the first press shows the focus on the top button
    const struct {
        SDL_Keycode key;
        const char* lands;
    } steps[] = {
        {SDLK_DOWN, "Daily"}, {SDLK_RIGHT, "Settings"}, {SDLK_RIGHT, "Settings"},  // the edge holds
        {SDLK_LEFT, "Daily"}, {SDLK_LEFT, "Store"},     {SDLK_UP, "Play"}};
    for (const auto& step : steps) {
        hit(key(step.key));
        EXPECT_EQ(focused(), step.lands) << SDL_GetKeyName(step.key);
    }
    hit(key(SDLK_RETURN));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Play", 1}}));
    EXPECT_FALSE(engine::Input::worldPointerDown());  // the click was the button's, not a race tap

    // Quick presses within one frame each take their step.
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_RIGHT}) engine::feedSdlEvent(input, key(k), {1080, 1920});
    frame();
    EXPECT_EQ(focused(), "Settings");
}

TEST_F(UiFocusTest, AGamepadMovesConfirmsAndGoesBack) {
    hit(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    hit(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    hit(pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(focused(), "Settings");
    hit(pad(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(clicks["Settings"], 1);

    engine::feedSdlEvent(input, pad(SDL_CONTROLLER_BUTTON_B), {1080, 1920});
    frame();
    EXPECT_TRUE(engine::Input::backPressed());
}

TEST_F(UiFocusTest, OnlyTheButtonsOfThePanelInFrontTakeTheFocus) {
    hit(key(SDLK_DOWN));
    ASSERT_EQ(focused(), "Play");
    dialog->setActive(true);  // a modal dialog now covers the menu
    hit(key(SDLK_DOWN));
    EXPECT_EQ(focused(), "Ok");
    hit(key(SDLK_LEFT));
    EXPECT_EQ(focused(), "Ok");  // nothing behind the dialog can be reached
    hit(key(SDLK_RETURN));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Ok", 1}}));
}

TEST_F(UiFocusTest, WithoutAFocusEnterAndATapTheGameWorldAndThePointerHidesTheFocus) {
    engine::feedSdlEvent(input, pad(SDL_CONTROLLER_BUTTON_A), {1080, 1920});
    frame();
    EXPECT_TRUE(engine::Input::worldPointerDown());  // the race is playable with A
    frame();
    EXPECT_TRUE(engine::Input::worldPointerHeld());  // and held, it holds the runner
    engine::feedSdlEvent(input, pad(SDL_CONTROLLER_BUTTON_A, false), {1080, 1920});
    frame();
    EXPECT_FALSE(engine::Input::worldPointerHeld());
    EXPECT_TRUE(clicks.empty());

    hit(key(SDLK_DOWN));
    ASSERT_EQ(focused(), "Play");
    tap({10, 10});  // the mouse is back in use: the frame goes
    EXPECT_EQ(focused(), "");
    hit(key(SDLK_RETURN));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
