// Window events as the one primary pointer and the back key.
#include "engine/input/sdl_input.hpp"

#include <gtest/gtest.h>

namespace {

// Fills the button part of the event union, so it suits button events only. Positions are in
// window pixels, unlike those of a finger.
SDL_Event mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Positions are fractions of the window from 0 to 1, and the id tells one finger from another
// across down, motion and up.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The size turns finger fractions into pixels: (0.5, 0.25) in a window of 540 by 960 is (270,
    // 240).
    void feed(const SDL_Event& e) { engine::feedSdlEvent(input, e, {540, 960}); }
    // Fed events show in the pointer and key queries after a frame, so the tests feed first, run a
    // frame and then ask.
    void frame() { world.frame(1 / 60.0f); }
    engine::World world;
    // Declared after the world it is built on, so it is also destroyed before it.
    engine::Input input{world};
};

TEST_F(SdlInputTest, LeftButtonFingerAndSpaceAreThePrimaryPointer) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
    frame();
    EXPECT_TRUE(engine::Input::pointerDown());
    EXPECT_EQ(engine::Input::pointerPosition(), glm::vec2(100, 200));
    frame();
    // Down is true just for the frame of the press, while held goes on until the release.
    EXPECT_FALSE(engine::Input::pointerDown());
    EXPECT_TRUE(engine::Input::pointerHeld());
    feed(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200));
    frame();
    EXPECT_FALSE(engine::Input::pointerHeld());

    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));  // other buttons are not the pointer
    frame();
    EXPECT_FALSE(engine::Input::pointerHeld());

    // This variable hides the helper function of the same name, so the event is filled in by hand.
    // Its finger id stays 0.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    feed(finger);
    frame();
    EXPECT_TRUE(engine::Input::pointerDown());
    EXPECT_EQ(engine::Input::pointerPosition(), glm::vec2(270, 240));
    // Each device lets go before the next is tried, so the press seen afterwards belongs to the
    // new one.
    finger.type = SDL_FINGERUP;
    feed(finger);
    frame();

    feed(key(SDL_KEYDOWN, SDLK_SPACE));
    frame();
    EXPECT_TRUE(engine::Input::pointerDown());
    feed(key(SDL_KEYUP, SDLK_SPACE));
    frame();
    EXPECT_FALSE(engine::Input::pointerHeld());
}

TEST_F(SdlInputTest, ATapWithinOneFrameStillCountsAndEscapeIsTheBackKey) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    // Down and up arrive before any frame has run. If only the final state were kept, the tap
    // would be lost.
    feed(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
    frame();
    EXPECT_TRUE(engine::Input::pointerDown());
    feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
    frame();
    EXPECT_TRUE(engine::Input::backPressed());
    // No key-up is fed, so this shows that the back key reports its press for one frame and not
    // for as long as it is down.
    frame();
    EXPECT_FALSE(engine::Input::backPressed());
}

TEST_F(SdlInputTest, LosingFocusTellsTheGameAndLetsGoOfThePointer) {
    int told = 0;
    input.onFocusLost([&] { ++told; });
    // No button-up follows anywhere in this test, so only the lost focus can end the hold.
    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(e);
    e.type = SDL_APP_WILLENTERBACKGROUND;
    feed(e);
    // Both events call the handler while being fed, before any frame, and each counts separately.
    EXPECT_EQ(told, 2);
    frame();
    frame();
    EXPECT_FALSE(engine::Input::pointerHeld());
}

TEST_F(SdlInputTest, TheMouseWheelCountsItsStepsForOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    feed(e);
    e.wheel.y = -3;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the wheel's sign turned round
    feed(e);
    frame();
    // The plain event adds 1. The flipped one has its sign turned, so -3 adds 3, and the two sum
    // to 4 within the same frame.
    EXPECT_EQ(engine::Input::wheel(), 4.0f);
    frame();
    // The count starts again from zero when a frame brings no wheel event.
    EXPECT_EQ(engine::Input::wheel(), 0.0f);
}

// A phone: the first finger is the pointer; a second one joining it neither taps, moves the
// pointer, nor lets go of the first one's hold (which would start a runner stopped by a hold).
TEST_F(SdlInputTest, OnlyTheFirstFingerIsThePointer) {
    feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    frame();
    EXPECT_TRUE(engine::Input::pointerDown());

    // Finger 8 comes down while finger 7 still holds, so its press and its motion must change
    // nothing.
    feed(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    feed(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    frame();
    EXPECT_FALSE(engine::Input::pointerDown());
    // Still the place of finger 7: half of 540 and half of 960. The fractions are exact in binary,
    // so the positions can be compared without a tolerance.
    EXPECT_EQ(engine::Input::pointerPosition(), glm::vec2(270, 480));
    // Lifting the second finger is no release; the hold belongs to finger 7.
    feed(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    frame();
    EXPECT_TRUE(engine::Input::pointerHeld());

    feed(finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f));
    frame();
    // A quarter of 540 and three quarters of 960: the first finger still moves the pointer after
    // the other has come and gone.
    EXPECT_EQ(engine::Input::pointerPosition(), glm::vec2(135, 720));
    feed(finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    frame();
    EXPECT_FALSE(engine::Input::pointerHeld());

    // Once the first has lifted, the next finger down is the pointer.
    feed(finger(SDL_FINGERDOWN, 8, 0.5f, 0.25f));
    frame();
    // Finger 8, ignored before, now counts as a new press, so the role goes by who comes down
    // while no finger holds, not by the id.
    EXPECT_TRUE(engine::Input::pointerDown());
    EXPECT_EQ(engine::Input::pointerPosition(), glm::vec2(270, 240));
}

}  // namespace
