/*
 * Turns presses fed at any moment into state that holds still for a whole frame. Feeding calls
 * write the held and pending fields; beginFrame, run by the world, turns them into the latched
 * fields that the static readers return. The pointer position is the exception: it changes as soon
 * as it is fed. The readers go through one shared current instance and give false, zero or an
 * empty list when there is none.
 */
#include "engine/input/input.hpp"

namespace engine {
namespace {
Input* gCurrent = nullptr;
}

Input::Input(World& world) : world_(world) {
    world_.addSystem(this);
    gCurrent = this;
}

Input::~Input() {
    world_.removeSystem(this);
    // A newer Input may have taken over; its registration must survive this one's end.
    if (gCurrent == this) gCurrent = nullptr;
}

Input* Input::current() { return gCurrent; }

bool Input::pointerDown() { return gCurrent && gCurrent->down_; }
bool Input::pointerUp() { return gCurrent && gCurrent->up_; }
bool Input::pointerHeld() { return gCurrent && gCurrent->latchedHeld_; }
glm::vec2 Input::pointerPosition() { return gCurrent ? gCurrent->position_ : glm::vec2(0.0f); }
bool Input::backPressed() { return gCurrent && gCurrent->back_; }
bool Input::worldPointerDown() {
    // Pointer and confirm keep separate claims, so a pointer press taken by the UI does not hide
    // an unclaimed confirm from the world.
    return gCurrent && ((gCurrent->down_ && !gCurrent->claimed_) ||
                        (gCurrent->confirmDown_ && !gCurrent->confirmClaimed_));
}
bool Input::worldPointerHeld() {
    return gCurrent && ((gCurrent->latchedHeld_ && !gCurrent->claimed_) ||
                        (gCurrent->confirmLatchedHeld_ && !gCurrent->confirmClaimed_));
}
const std::vector<NavDirection>& Input::navigation() {
    static const std::vector<NavDirection> none;
    return gCurrent ? gCurrent->navigation_ : none;
}
bool Input::confirmPressed() { return gCurrent && gCurrent->confirmDown_; }

void Input::pressNavigate(NavDirection direction) { pendingNavigation_.push_back(direction); }

void Input::pressConfirm() {
    if (!confirmHeld_) pendingConfirm_ = true;
    confirmHeld_ = true;
}

void Input::releaseConfirm() { confirmHeld_ = false; }

void Input::claimConfirm() {
    if (confirmDown_) confirmClaimed_ = true;
}
float Input::wheel() { return gCurrent ? gCurrent->wheel_ : 0.0f; }

void Input::press(glm::vec2 position) {
    position_ = position;
    press();
}

void Input::press() {
    if (!held_) pendingDown_ = true;
    held_ = true;
}

void Input::release() { held_ = false; }

void Input::moveTo(glm::vec2 position) { position_ = position; }

void Input::pressFinger(int64_t finger, glm::vec2 position) {
    if (finger_) return;
    finger_ = finger;
    press(position);
}

void Input::moveFinger(int64_t finger, glm::vec2 position) {
    if (finger_ == finger) moveTo(position);
}

void Input::releaseFinger(int64_t finger) {
    if (finger_ != finger) return;
    finger_.reset();
    release();
}

void Input::pressBack() { pendingBack_ = true; }

void Input::claimPress() {
    if (down_) claimed_ = true;
}

void Input::loseFocus() {
    // A finger or button held while the window went away will never be let go.
    held_ = false;
    // Freed so that the next touch can become the pointer. wasHeld_ is left alone, so the next
    // frame still reports the pointer going up.
    finger_.reset();
    confirmHeld_ = false;
    // Iterates a copy, since a listener may add or remove listeners while it runs; one removed
    // midway is still called this time.
    auto listeners = focusListeners_;
    for (auto& [id, listener] : listeners) listener();
}

int Input::onFocusLost(std::function<void()> listener) {
    focusListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Input::removeFocusListener(int id) {
    std::erase_if(focusListeners_, [id](auto& entry) { return entry.first == id; });
}

void Input::beginFrame() {
    // A tap fed whole between two frames leaves held_ false but pendingDown_ true: this frame
    // reports down, up and held together, and the next reports none.
    down_ = pendingDown_ || (held_ && !wasHeld_);
    if (down_) claimed_ = false;  // a new press is nobody's until the UI takes it
    up_ = !held_ && (wasHeld_ || pendingDown_);
    latchedHeld_ = held_ || pendingDown_;
    pendingDown_ = false;
    wasHeld_ = held_;
    back_ = pendingBack_;
    pendingBack_ = false;
    // The swap reuses both buffers; the clear then drops the previous frame's steps that it
    // brought back.
    navigation_.swap(pendingNavigation_);
    pendingNavigation_.clear();
    confirmDown_ = pendingConfirm_ || (confirmHeld_ && !confirmWasHeld_);
    if (confirmDown_) confirmClaimed_ = false;
    confirmLatchedHeld_ = confirmHeld_ || pendingConfirm_;
    pendingConfirm_ = false;
    confirmWasHeld_ = confirmHeld_;
    wheel_ = pendingWheel_;
    pendingWheel_ = 0.0f;
}

void Input::scroll(float steps) { pendingWheel_ += steps; }

}  // namespace engine
