#pragma once
// Lays out every active canvas, routes the pointer to widgets and draws the UI over the 3D view.
//
// Each frame with a press, right after input: rects are resolved, then a press that went down is
// sent to the topmost interactable widget under it (later canvas sortingOrder first, then later in
// the hierarchy: what is drawn last), which claims it from the game world
// (Input::worldPointerDown). A button clicks when that press is let go over it, as on a phone. Any
// widget that takes raycasts blocks what lies below it, whether it is interactable or not. Layout
// and hit tests need only a viewport size, so headless runs and tests work without a window; draw()
// needs a current GL context and skips without one.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/ui_affine.hpp"
#include "engine/ui/ui_rect.hpp"

union SDL_Event;

namespace engine {

class Button;
class Canvas;
class Selectable;
struct FocusTarget;
class UiPainter;

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(World& world);  // joins the world's frame; create it after Input
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    static UiSystem* current();  // the UI of the running world, if any

    // --- frame ---
    void beginFrame() override;     // layout, then this frame's press, drag and release
    void sceneSwitched() override;  // a press held across a scene switch is dropped
    void setViewportSize(
        glm::ivec2 windowPixels);  // window size; until set, draw() uses its drawable size
    glm::ivec2 viewportSize() const { return viewport_; }
    void layout();         // resolves every rect now
    void ensureLaidOut();  // lays out unless that already happened since this frame began
    void draw(glm::ivec2 drawableSize);        // every active canvas back to front over the frame
    bool handleEvent(const SDL_Event& event);  // typing for the focused input field; true if used

    // --- queries (each resolves the layout first) ---
    GameObject* hitTest(glm::vec2 windowPixel);  // the interactable widget a press there reaches
    std::optional<glm::vec2> screenCenterOf(
        GameObject& object);  // window pixels; null when not on a canvas
    bool pointerOverUi();     // this frame: over a widget, or the held press began on one

    void forget(const Selectable& selectable);  // a selectable is going away

    // Keyboard and gamepad focus (ui_focus.hpp): shown from the first arrow press until the pointer
    // is used; Enter or A clicks the focused button.
    Button* focusedButton() const { return focused_; }

private:
    struct Node {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        UiRect rect;              // in its own frame, canvas units
        UiAffine toCanvas;        // own frame to canvas units
        UiAffine toPixels;        // own frame to window pixels
        float pixelsPerUnit = 1;  // the canvas scale
    };
    void layoutCanvas(Canvas& canvas);
    void visit(GameObject& object, const Node& parent, const UiRect* placed);
    std::optional<size_t> blockerAt(glm::vec2 windowPixel) const;
    Selectable* receiverAt(glm::vec2 windowPixel) const;
    glm::vec2 pointIn(const Selectable& selectable, glm::vec2 windowPixel) const;
    void refreshTints();
    void dropPress();
    void updateFocus();
    std::vector<FocusTarget> focusTargets() const;

    World& world_;
    glm::ivec2 viewport_{0};
    bool viewportFromDrawable_ = true;
    std::vector<Node> nodes_;  // draw order
    std::unordered_map<const GameObject*, size_t> nodeOf_;
    std::unordered_map<const GameObject*, float> fills_;  // slider fill objects and their fraction
    Selectable* pressed_ = nullptr;
    Button* focused_ = nullptr;
    bool pressBeganOnUi_ = false;
    bool overUi_ = false;
    bool overUiKnown_ = false;  // overUi_ is worked out for this frame
    bool laidOut_ = false;      // layout() ran since this frame began
    std::unique_ptr<UiPainter> painter_;
};

}  // namespace engine
