#pragma once
// Lays out every active canvas, routes the pointer to widgets and draws the UI over the 3D view.
//
// Each frame with a press, right after input: rects are resolved, then a press that went down is
// sent to the topmost interactable widget under it (later canvas sortingOrder first, then later in
// the hierarchy: what is drawn last), which claims it from the game world
// (Input::worldPointerDown). A button clicks when that press is let go over it, as on a phone. Any
// widget that takes raycasts blocks what lies below it, whether it is interactable or not. Layout
// and hit tests need only a viewport size, so headless runs and tests work without a window; draw()
// needs a current GL context and skips without one. A layout keeps the rects of whatever did not
// change since the last one (see layout()).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/ui_affine.hpp"
#include "engine/ui/ui_rect.hpp"

union SDL_Event;

namespace engine {

class Button;
class Canvas;
class RectTransform;
class Slider;
class Selectable;
struct FocusTarget;
class UiPainter;

// The window's edges a phone covers with its notch, rounded corners or home bar, in window pixels.
struct SafeArea {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const SafeArea&) const = default;
};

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
    // What a screen canvas keeps its edge widgets clear of: a widget anchored to an edge (both
    // anchors there) and standing off it moves in by that edge's inset; stretched ones and bands
    // that reach the edge, like backgrounds, still cover the whole window, and their children
    // keep clear. The canvas scale fits the design inside the safe part of the window. None on
    // the desktop.
    void setSafeArea(const SafeArea& insets);
    const SafeArea& safeArea() const { return safeArea_; }
    void layout();         // brings every rect up to date now, placing again only what changed
    void ensureLaidOut();  // lays out unless that already happened since this frame began
    void draw(glm::ivec2 drawableSize);        // every active canvas back to front over the frame
    bool handleEvent(const SDL_Event& event);  // typing for the focused input field; true if used

    // --- queries (each resolves the layout first) ---
    GameObject* hitTest(glm::vec2 windowPixel);  // the interactable widget a press there reaches
    std::optional<glm::vec2> screenCenterOf(
        GameObject& object);  // window pixels; null when not on a canvas
    // The window pixels its rect covers, as an upright box around it (min and max corners).
    std::optional<UiRect> screenRectOf(GameObject& object);
    bool pointerOverUi();  // this frame: over a widget, or the held press began on one

    void forget(const Selectable& selectable);  // a selectable is going away

    // Keyboard and gamepad focus (ui_focus.hpp): shown from the first arrow press until the pointer
    // is used; Enter or A clicks the focused button.
    Button* focusedButton() const { return focused_; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Where a canvas's rect lies in the window; a world-space one follows its object each frame.
    struct CanvasFrame {
        float scale = 1;
        glm::vec2 size{0.0f};
        glm::vec2 bottomLeft{0.0f};
        bool operator==(const CanvasFrame&) const = default;
    };
    // What a widget's rect was last worked out from, besides its parent's rect.
    struct RectInputs {
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f},
            anchoredPosition{0.0f};
        uint64_t pose = 0;  // the transform's local change count
        float fill = -1;    // the slider fraction that cuts it, if it is a fill
        LayoutGroup::Settings group;
        bool operator==(const RectInputs&) const = default;
    };
    struct Node {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        RectTransform* rectTransform = nullptr;
        const LayoutGroup* group = nullptr;  // places the children that have a rect
        size_t parent = kNone;               // kNone for a canvas root
        size_t end = 0;                      // one past the last node of its subtree
        size_t clip = kNone;                 // the scroll window it is seen through, if any
        bool inGroup = false;                // its parent's group places it
        int fill = -1;                       // its slider in fills_, if it is a fill
        UiRect slot;                         // the group's place for it, when inGroup
        RectInputs inputs;
        CanvasFrame frame;        // canvas roots only
        UiRect rect;              // in its own frame, canvas units
        UiRect safe;              // the part of rect clear of the safe area's insets, same frame
        UiAffine toCanvas;        // own frame to canvas units
        UiAffine toPixels;        // own frame to window pixels
        float pixelsPerUnit = 1;  // the canvas scale
    };
    struct Fill {
        const Slider* slider = nullptr;
        const GameObject* object = nullptr;  // its fill image's object, if it has one
        float fraction = 0;
    };
    std::vector<Canvas*> canvasesHere() const;
    bool treeIsCurrent() const;
    void rebuild();
    void addNodes(GameObject& object, size_t parent);
    std::optional<CanvasFrame> frameOf(const Canvas& canvas) const;
    RectInputs inputsOf(const Node& node) const;
    void placeCanvas(size_t root, const CanvasFrame& frame);
    void place(size_t index, const UiRect* slot);
    void clearTree();
    std::optional<size_t> blockerAt(glm::vec2 windowPixel) const;
    bool seenAt(const Node& node, glm::vec2 windowPixel) const;  // not cut off by its window
    Selectable* receiverAt(glm::vec2 windowPixel) const;
    glm::vec2 pointIn(const Selectable& selectable, glm::vec2 windowPixel) const;
    void refreshTints();
    void dropPress();
    void updateFocus();
    std::vector<FocusTarget> focusTargets() const;

    World& world_;
    glm::ivec2 viewport_{0};
    SafeArea safeArea_;
    bool viewportFromDrawable_ = true;
    std::vector<Node> nodes_;  // draw order
    std::unordered_map<const GameObject*, size_t> nodeOf_;
    std::vector<Fill> fills_;  // the active sliders on the canvases
    // What the tree of nodes was built from: any change there builds it again.
    bool built_ = false;
    uint64_t builtHierarchy_ = 0;
    glm::ivec2 builtViewport_{0};
    std::vector<Canvas*> builtCanvases_;  // in the order they were switched on
    std::vector<int> builtSortingOrders_;
    Selectable* pressed_ = nullptr;
    Button* focused_ = nullptr;
    bool pressBeganOnUi_ = false;
    bool overUi_ = false;
    bool overUiKnown_ = false;  // overUi_ is worked out for this frame
    bool laidOut_ = false;      // layout() ran since this frame began
    std::unique_ptr<UiPainter> painter_;
};

}  // namespace engine
