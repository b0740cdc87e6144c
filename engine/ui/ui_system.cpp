#include "engine/ui/ui_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_cache.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_focus.hpp"
#include "engine/ui/ui_painter.hpp"

namespace engine {
namespace {

// The system that static callers such as RectTransform reach; the one constructed last takes it
// over.
UiSystem* gCurrent = nullptr;

// An enabled canvas below another one becomes a root of its own, so addNodes() leaves its subtree
// out of the outer canvas.
bool isOwnCanvas(const GameObject& object) {
    const Canvas* c = object.getComponent<Canvas>();
    return c && c->enabled();
}

UiRect bounds(const UiAffine& map, const UiRect& rect) {
    // All four corners are needed: under a rotation the extremes may come from any of them.
    const glm::vec2 corners[] = {map.apply(rect.min), map.apply({rect.max.x, rect.min.y}),
                                 map.apply(rect.max), map.apply({rect.min.x, rect.max.y})};
    UiRect out{corners[0], corners[0]};
    for (const glm::vec2& p : corners) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

// The object's transform in the canvas plane: x/y offset, then scale and z rotation about the
// pivot.
UiAffine localFrame(const GameObject& object, const UiRect& rect, glm::vec2 pivot) {
    const Transform& t = object.transform();
    const glm::quat q = t.localRotation();
    const glm::vec3 s = t.localScale();
    const glm::vec3 xAxis = q * glm::vec3(s.x, 0.0f, 0.0f);
    const glm::vec3 yAxis = q * glm::vec3(0.0f, s.y, 0.0f);
    // Dropping z flattens the turned axes onto the canvas, so a rotation about x or y shows as a
    // squeeze.
    const glm::mat2 linear{glm::vec2(xAxis), glm::vec2(yAxis)};
    const glm::vec2 pivotAt = rect.min + pivot * rect.size();
    const glm::vec2 moved = pivotAt + glm::vec2(t.localPosition());
    // The offset makes the pivot land on `moved`. With the pivot at (100, 50), a scale of 2 and no
    // local position it is (-100, -50): the pivot stays put and (110, 50) goes to (120, 50).
    return {linear, moved - linear * pivotAt};
}

// A rect anchored to an edge of its parent (both anchors on it) that stands off that edge moves
// in by as much as the parent's safe part lies inside it. One that reaches the edge is a band
// or a backdrop and stays there; its own children keep clear instead.
UiRect keptClear(UiRect rect, const RectTransform& rt, const UiRect& parent, const UiRect& safe) {
    glm::vec2 shift{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (rt.anchorMin[axis] >= 1.0f && rect.max[axis] < parent.max[axis])
            shift[axis] = std::min(0.0f, safe.max[axis] - parent.max[axis]);
        else if (rt.anchorMax[axis] <= 0.0f && rect.min[axis] > parent.min[axis])
            shift[axis] = std::max(0.0f, safe.min[axis] - parent.min[axis]);
    }
    return {rect.min + shift, rect.max + shift};
}

// The safe part of a child's rect in its own frame. Only a moved frame carries the parent's safe
// part down; under a turned or scaled one the whole rect counts as safe. Only the sides where the
// parent has an inset cut into the child: a child reaching past its parent elsewhere (a scroll
// area's long content) keeps its whole rect there.
UiRect safeWithin(const UiRect& rect, const UiRect& parentRect, const UiRect& parentSafe,
                  const UiAffine& local) {
    if (local.linear != glm::mat2(1.0f)) return rect;
    UiRect safe = rect;
    for (int axis = 0; axis < 2; ++axis) {
        if (parentSafe.min[axis] > parentRect.min[axis])
            safe.min[axis] = std::max(rect.min[axis], parentSafe.min[axis] - local.offset[axis]);
        if (parentSafe.max[axis] < parentRect.max[axis])
            safe.max[axis] = std::min(rect.max[axis], parentSafe.max[axis] - local.offset[axis]);
    }
    return safe;
}

// A selectable stops the pointer even when it is not interactable, and needs no graphic for it.
bool takesRays(const GameObject& object) {
    for (auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Selectable*>(c.get())) return true;
    }
    return false;
}

Selectable* activeSelectable(const GameObject& object) {
    for (auto& c : object.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world_.addSystem(this);
    gCurrent = this;
}

UiSystem::~UiSystem() {
    world_.removeSystem(this);
    // A newer system may have taken the place already and must keep it.
    if (gCurrent == this) gCurrent = nullptr;
    // The painter's GL objects go only while a context is current; otherwise the context took them.
}

UiSystem* UiSystem::current() { return gCurrent; }

void UiSystem::setViewportSize(glm::ivec2 windowPixels) {
    viewport_ = windowPixels;
    // From now on draw() no longer takes the drawable size as the viewport.
    viewportFromDrawable_ = false;
}

void UiSystem::setSafeArea(const SafeArea& insets) {
    if (insets == safeArea_) return;
    safeArea_ = insets;
    built_ = false;  // every screen canvas is placed again, at the next question too
    laidOut_ = false;
}

// ---------------------------------------------------------------- layout

void UiSystem::ensureLaidOut() {
    // beginFrame() and sceneSwitched() clear the flag, so repeated bounds queries in a frame share
    // one layout.
    if (!laidOut_) layout();
}

// The tree of nodes (which widgets, in what order, on which canvas) is built again only when the
// hierarchy, the window or the canvases changed; otherwise each node's inputs are compared with
// the ones its rect came from, and only the subtrees where they differ are placed again.
void UiSystem::layout() {
    // Set before the work, so a bounds query made during layout returns the stored rect instead of
    // recursing.
    laidOut_ = true;
    if (viewport_.x <= 0 || viewport_.y <= 0) {
        // Without a viewport there are no nodes, and hit tests find nothing.
        clearTree();
        return;
    }
    if (!treeIsCurrent()) {
        rebuild();
        return;
    }
    // Read before the walk, since inputsOf() compares these fractions to notice a moved slider.
    for (Fill& f : fills_) f.fraction = std::clamp(f.slider->normalizedValue(), 0.0f, 1.0f);
    // An unchanged node advances by one, into its children; a placed one jumps to its `end`, as
    // placing covers the whole subtree.
    for (size_t i = 0; i < nodes_.size();) {
        Node& n = nodes_[i];
        if (n.parent == kNone) {
            const std::optional<CanvasFrame> frame = frameOf(*n.canvas);
            if (!frame) {  // a world-space canvas left the view as another came in
                rebuild();
                return;
            }
            if (*frame == n.frame) {
                ++i;
                continue;
            }
            // A new scale, size or position affects every descendant, so the canvas is placed
            // whole.
            placeCanvas(i, *frame);
            i = n.end;
            continue;
        }
        if (inputsOf(n) == n.inputs) {
            ++i;
            continue;
        }
        // A child of a group moves its siblings too: the group places them all again.
        const size_t from = n.inGroup ? n.parent : i;
        // A group that is itself in a group reuses the slot it got last time, so its parent group
        // need not run again.
        const Node& top = nodes_[from];
        if (top.parent == kNone)
            placeCanvas(from, top.frame);
        else
            place(from, top.inGroup ? &top.slot : nullptr);
        i = top.end;
    }
}

std::vector<Canvas*> UiSystem::canvasesHere() const {
    std::vector<Canvas*> canvases;
    // The list of enabled canvases is shared between worlds; those of other worlds, or in no
    // scene, are left out.
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->gameObject().scene() && c->gameObject().scene()->world() == &world_)
            canvases.push_back(c);
    return canvases;
}

// Cheap checks come first. Changes to rects and transforms do not count here, as layout() handles
// them node by node.
bool UiSystem::treeIsCurrent() const {
    if (!built_ || builtHierarchy_ != GameObject::hierarchyVersion() || builtViewport_ != viewport_)
        return false;
    const std::vector<Canvas*> canvases = canvasesHere();
    // The order counts as well: the sorting orders below are matched by index.
    if (canvases != builtCanvases_) return false;
    size_t shown = 0;
    for (size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i]->sortingOrder != builtSortingOrders_[i]) return false;
        if (frameOf(*canvases[i])) ++shown;
    }
    // A world-space canvas that came into view or left it.
    size_t roots = 0;
    // A root's `end` is the index of the next root, so this counts canvases without visiting their
    // widgets.
    for (size_t i = 0; i < nodes_.size(); i = nodes_[i].end) ++roots;
    if (roots != shown) return false;
    for (const Fill& f : fills_) {
        const Image* image = f.slider->fillImage;
        // Just the addresses are compared, so the remembered object is not touched even if it is
        // gone.
        if ((image ? &image->gameObject() : nullptr) != f.object) return false;
    }
    return true;
}

void UiSystem::clearTree() {
    // Makes treeIsCurrent() fail, so the next layout with a viewport builds the tree anew.
    built_ = false;
    nodes_.clear();
    nodeOf_.clear();
    fills_.clear();
}

// Works in three passes: nodes, then slider fills, then placing. Placing must come last because it
// reads each node's fill and needs every `end` set.
void UiSystem::rebuild() {
    clearTree();
    built_ = true;
    builtHierarchy_ = GameObject::hierarchyVersion();
    builtViewport_ = viewport_;
    builtCanvases_ = canvasesHere();
    builtSortingOrders_.clear();
    for (Canvas* c : builtCanvases_) builtSortingOrders_.push_back(c->sortingOrder);

    // Back to front: by sorting order, then as they stand in the hierarchy (the running scene
    // before the kept objects), whatever order they were switched on in.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : builtCanvases_) {
        // Collected from the canvas up to its top object and then reversed. Sorting order 0 in the
        // running scene at sibling path 1, 0 gives {0, 0, 1, 0}; a canvas on its parent gives {0,
        // 0, 1}, a prefix, which sorts first and is drawn behind.
        std::vector<int> key;
        for (const GameObject* o = &c->gameObject(); o; o = o->parent())
            key.push_back(o->siblingIndex());
        key.push_back(c->gameObject().scene() == &world_.scene() ? 0 : 1);
        key.push_back(c->sortingOrder);
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), c);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<CanvasFrame> frames;
    for (const auto& [key, canvas] : keyed) {
        const std::optional<CanvasFrame> frame = frameOf(*canvas);
        // A canvas that is out of view gets neither nodes nor a frame, which keeps `frames` in
        // step with the roots.
        if (!frame) continue;
        const size_t root = nodes_.size();
        Node node;
        node.object = &canvas->gameObject();
        node.canvas = canvas;
        node.rectTransform = node.object->getComponent<RectTransform>();
        nodeOf_[node.object] = root;
        nodes_.push_back(node);
        for (auto& child : canvas->gameObject().children()) addNodes(*child, root);
        // Known only after the children are in: one past the last descendant, or root + 1 without
        // any.
        nodes_[root].end = nodes_.size();
        frames.push_back(*frame);
    }
    for (const auto& [key, canvas] : keyed)
        for (Slider* s : canvas->gameObject().getComponentsInChildren<Slider>())
            if (s->isActiveAndEnabled()) {
                // Those without a fill image too: one given to them later shows.
                const GameObject* object = s->fillImage ? &s->fillImage->gameObject() : nullptr;
                fills_.push_back({s, object, std::clamp(s->normalizedValue(), 0.0f, 1.0f)});
            }
    // One fill image cut by two sliders goes by the later one.
    for (size_t k = 0; k < fills_.size(); ++k)
        if (auto it = nodeOf_.find(fills_[k].object); it != nodeOf_.end())
            nodes_[it->second].fill = static_cast<int>(k);
    size_t k = 0;
    // Roots come up in the order their frames were stored, so counting k pairs them.
    for (size_t i = 0; i < nodes_.size(); i = nodes_[i].end) placeCanvas(i, frames[k++]);
}

void UiSystem::addNodes(GameObject& object, size_t parent) {
    if (!object.activeSelf() || object.isDestroyed() || isOwnCanvas(object)) return;
    const size_t index = nodes_.size();
    Node node;
    node.object = &object;
    node.canvas = nodes_[parent].canvas;
    node.parent = parent;
    node.rectTransform = object.getComponent<RectTransform>();
    // A canvas root has no group: its children go by their own anchors.
    node.inGroup = nodes_[parent].group && node.rectTransform;
    const ScrollRect* window = nodes_[parent].object->getComponent<ScrollRect>();
    node.clip = window && window->enabled() ? parent : nodes_[parent].clip;
    for (LayoutGroup* g : object.getComponents<LayoutGroup>())
        if (g->enabled()) {
            node.group = g;
            break;
        }
    nodeOf_[&object] = index;
    nodes_.push_back(node);
    std::vector<GameObject*> children;
    for (auto& c : object.children()) children.push_back(c.get());
    for (GameObject* child : children) addNodes(*child, index);
    nodes_[index].end = nodes_.size();
}

std::optional<UiSystem::CanvasFrame> UiSystem::frameOf(const Canvas& canvas) const {
    const glm::vec2 viewport(viewport_);
    CanvasFrame frame;
    frame.scale = canvas.scaleFor(viewport);
    frame.size = canvas.sizeFor(viewport);
    if (!canvas.worldSpace) {
        // The whole design fits inside the safe area, and the canvas still covers the window.
        const SafeArea& in = safeArea_;
        const glm::vec2 safe = viewport - glm::vec2(in.left + in.right, in.top + in.bottom);
        if (safe.x > 0.0f && safe.y > 0.0f) {
            frame.scale = canvas.scaleFor(safe);
            frame.size = viewport / frame.scale;
        }
    }
    // Window pixels run down from the top, canvas units up from the bottom.
    frame.bottomLeft = {0.0f, viewport.y};
    if (canvas.worldSpace) {
        const auto& project = Canvas::worldToScreen();
        if (!project) return std::nullopt;
        const std::optional<glm::vec2> at = project(canvas.gameObject().transform().position());
        if (!at) return std::nullopt;
        frame.bottomLeft = *at + glm::vec2(-frame.size.x, frame.size.y) * (0.5f * frame.scale);
    }
    return frame;
}

// Gathers what a node's placing depends on besides its parent. Anything new that place() reads has
// to be added here, or changing it would not move the widget.
UiSystem::RectInputs UiSystem::inputsOf(const Node& node) const {
    RectInputs in;
    if (const RectTransform* rt = node.rectTransform) {
        in.anchorMin = rt->anchorMin;
        in.anchorMax = rt->anchorMax;
        in.pivot = rt->pivot;
        in.sizeDelta = rt->sizeDelta;
        in.anchoredPosition = rt->anchoredPosition;
    }
    // The version number stands for position, rotation and scale, which saves comparing each.
    in.pose = node.object->transform().localVersion();
    if (node.fill >= 0) in.fill = fills_[static_cast<size_t>(node.fill)].fraction;
    if (node.group) in.group = node.group->settings();
    return in;
}

void UiSystem::placeCanvas(size_t root, const CanvasFrame& frame) {
    Node& node = nodes_[root];
    node.frame = frame;
    node.rect = {{0.0f, 0.0f}, frame.size};
    node.safe = node.rect;
    if (!node.canvas->worldSpace && frame.scale > 0.0f) {
        const SafeArea& in = safeArea_;
        node.safe.min += glm::vec2(in.left, in.bottom) / frame.scale;
        node.safe.max -= glm::vec2(in.right, in.top) / frame.scale;
    }
    node.toPixels = {glm::mat2(frame.scale, 0.0f, 0.0f, -frame.scale), frame.bottomLeft};
    node.toCanvas = {};
    node.pixelsPerUnit = frame.scale;
    if (RectTransform* rt = node.rectTransform) {
        rt->canvasRect_ = node.rect;
        rt->pixelRect_ = bounds(node.toPixels, node.rect);
    }
    for (size_t c = root + 1; c < node.end; c = nodes_[c].end) place(c, nullptr);
}

void UiSystem::place(size_t index, const UiRect* slot) {
    Node& node = nodes_[index];
    const Node& parent = nodes_[node.parent];
    node.inputs = inputsOf(node);
    if (slot) node.slot = *slot;
    RectTransform* rt = node.rectTransform;
    UiRect rect = slot ? *slot : rt ? rt->layoutIn(parent.rect) : parent.rect;
    if (rt && !slot) rect = keptClear(rect, *rt, parent.rect, parent.safe);
    if (node.inputs.fill >= 0.0f) rect.max.x = rect.min.x + rect.size().x * node.inputs.fill;

    node.rect = rect;
    node.pixelsPerUnit = parent.pixelsPerUnit;
    const UiAffine local = localFrame(*node.object, rect, rt ? rt->pivot : glm::vec2(0.5f));
    node.safe = safeWithin(rect, parent.rect, parent.safe, local);
    node.toCanvas = parent.toCanvas.then(local);
    node.toPixels = parent.toPixels.then(local);
    if (rt) {
        rt->canvasRect_ = bounds(node.toCanvas, rect);
        rt->pixelRect_ = bounds(node.toPixels, rect);
    }

    std::vector<UiRect> slots;
    if (node.group) {
        std::vector<glm::vec2> sizes;
        for (size_t c = index + 1; c < node.end; c = nodes_[c].end)
            if (nodes_[c].inGroup) sizes.push_back(nodes_[c].rectTransform->sizeDelta);
        slots = node.group->place(rect, sizes);
    }
    size_t k = 0;
    for (size_t c = index + 1; c < node.end; c = nodes_[c].end) {
        const UiRect* own = nullptr;
        if (nodes_[c].inGroup && k < slots.size()) own = &slots[k];
        if (nodes_[c].inGroup) ++k;
        place(c, own);
    }
}

// ---------------------------------------------------------------- pointer

std::optional<size_t> UiSystem::blockerAt(glm::vec2 windowPixel) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!takesRays(*n.object)) continue;
        const auto inverse = n.toPixels.inverse();
        if (inverse && n.rect.contains(inverse->apply(windowPixel)) && seenAt(n, windowPixel))
            return i;
    }
    return std::nullopt;
}

bool UiSystem::seenAt(const Node& node, glm::vec2 windowPixel) const {
    if (node.clip == kNone) return true;
    const Node& window = nodes_[node.clip];
    const auto inverse = window.toPixels.inverse();
    return inverse && window.rect.contains(inverse->apply(windowPixel)) &&
           seenAt(window, windowPixel);
}

Selectable* UiSystem::receiverAt(glm::vec2 windowPixel) const {
    const auto hit = blockerAt(windowPixel);
    if (!hit) return nullptr;
    // The press bubbles up to the nearest selectable, which takes it only when interactable.
    const Node& n = nodes_[*hit];
    for (GameObject* o = n.object; o; o = o->parent()) {
        // The search ends at the nearest selectable even if it is not interactable, so a disabled
        // button does not pass its press to a parent.
        if (Selectable* s = activeSelectable(*o)) return s->interactable ? s : nullptr;
        // Does not climb past the canvas, so a nested canvas does not hand presses to widgets
        // around it.
        if (o == &n.canvas->gameObject()) break;
    }
    return nullptr;
}

glm::vec2 UiSystem::pointIn(const Selectable& selectable, glm::vec2 windowPixel) const {
    auto it = nodeOf_.find(&selectable.gameObject());
    // The middle is the answer when the widget has no node or no usable area, which also avoids
    // dividing by zero.
    if (it == nodeOf_.end()) return glm::vec2(0.5f);
    const Node& n = nodes_[it->second];
    const auto inverse = n.toPixels.inverse();
    const glm::vec2 size = n.rect.size();
    if (!inverse || size.x <= 0.0f || size.y <= 0.0f) return glm::vec2(0.5f);
    // Not clamped: a drag past the left edge gives a negative x, and one past the right edge more
    // than 1.
    return (inverse->apply(windowPixel) - n.rect.min) / size;
}

void UiSystem::beginFrame() {
    overUiKnown_ = false;
    laidOut_ = false;
    if (!Input::current()) return;
    // A press whose widget was switched off or away while held is dropped without a click.
    if (pressed_ && !pressed_->isActiveAndEnabled()) dropPress();
    // Runs before the pointer is routed, so a confirm click that changes widgets is already in the
    // layout used below.
    updateFocus();
    // Without a press there is nothing to route: the layout waits for whoever needs it next
    // (drawing, a hit test), so headless frames skip it.
    const bool pressing = Input::pointerDown() || Input::pointerHeld() || Input::pointerUp();
    if (!pressing && !pressed_) {
        pressBeganOnUi_ = false;
        return;
    }
    layout();
    const glm::vec2 at = Input::pointerPosition();

    if (Input::pointerDown()) {
        // A new press replaces one whose release was not seen.
        dropPress();
        // Remembers a press that began on any blocker, including plain graphics, so dragging it
        // off the UI still counts as UI.
        pressBeganOnUi_ = blockerAt(at).has_value();
        Selectable* target = receiverAt(at);
        // Pressing anywhere but on the focused field ends its edit, empty space included.
        if (InputField* field = InputField::focused(); field && field != target)
            field->deactivate();
        if (target) {
            Input::current()->claimPress();  // the control's press, not the game world's
            pressed_ = target;
            pressed_->pressed_ = true;
            pressed_->over_ = true;
            pressed_->pointerDown(pointIn(*pressed_, at));
        }
    }
    if (pressed_ && (Input::pointerHeld() || Input::pointerUp())) {
        // Worked out again each frame, so sliding off the widget and back restores it, and
        // covering it counts as leaving.
        pressed_->over_ = receiverAt(at) == pressed_;
        // On the first frame pointerDown() has already delivered this point.
        if (!Input::pointerDown()) pressed_->pointerDrag(pointIn(*pressed_, at));
    }
    if (Input::pointerUp() && pressed_) {
        // The press is cleared before the callback, which may destroy the widget or switch scenes;
        // `released` is not used after it.
        Selectable* released = pressed_;
        const bool over = released->over_;
        released->pressed_ = false;
        released->over_ = false;
        pressed_ = nullptr;
        released->pointerUp(over);  // may load scenes, move or hide widgets: lay out again after
        layout();
    }
    // Tested after the callback, against the widgets as they are now.
    overUi_ = blockerAt(at).has_value() ||
              (pressBeganOnUi_ && (Input::pointerHeld() || Input::pointerUp()));
    overUiKnown_ = true;
    // Cleared after its use above, so the frame of the release still counts as UI.
    if (!Input::pointerHeld()) pressBeganOnUi_ = false;
    refreshTints();
}

bool UiSystem::pointerOverUi() {
    if (!overUiKnown_) {
        // A pointer merely hovering: asked for, so worked out now.
        layout();
        // Cached until the next beginFrame(), so several callers in one frame cost one hit test.
        overUi_ = Input::current() && blockerAt(Input::pointerPosition()).has_value();
        overUiKnown_ = true;
    }
    return overUi_;
}

// Sends no pointerUp(), so a dropped press does not become a click.
void UiSystem::dropPress() {
    if (!pressed_) return;
    pressed_->pressed_ = false;
    pressed_->over_ = false;
    pressed_ = nullptr;
}

void UiSystem::forget(const Selectable& selectable) {
    // Compares addresses only: it is called from the destructor, when the derived parts are
    // already gone.
    if (pressed_ == &selectable) pressed_ = nullptr;
    if (focused_ == &selectable) focused_ = nullptr;
}

std::vector<FocusTarget> UiSystem::focusTargets() const {
    std::vector<FocusTarget> targets;
    for (const Node& n : nodes_)
        for (Button* b : n.object->getComponents<Button>()) {
            const UiRect pixels = bounds(n.toPixels, n.rect);
            // Hit-testing the button's own centre leaves out those covered by a panel in front.
            if (b->isInteractable() && receiverAt(pixels.center()) == b)
                targets.push_back({b, pixels});
        }
    return targets;
}

void UiSystem::updateFocus() {
    if (Input::pointerDown()) focused_ = nullptr;  // the pointer is in use: no frame in the way
    const std::vector<NavDirection>& steps = Input::navigation();
    // Without an arrow, or a confirm on a focused button, there is nothing to do and the layout is
    // saved. A confirm without focus stays unclaimed.
    if (steps.empty() && !(Input::confirmPressed() && focused_)) return;
    layout();
    const std::vector<FocusTarget> targets = focusTargets();
    // Stays empty when the focused button is no longer a target, for instance hidden or covered.
    std::optional<size_t> at;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].button == focused_) at = i;
    // With no focus the first arrow just shows it on the first target; a second arrow in the same
    // frame steps on from there.
    for (NavDirection step : steps) at = at ? nextFocus(targets, *at, step) : firstFocus(targets);
    // An empty list of targets, or a confirm on a button that stopped being one, drops the focus.
    focused_ = at ? targets[*at].button : nullptr;
    if (focused_ && Input::confirmPressed()) {
        Input::current()->claimConfirm();  // the button's confirm, not a tap for the race
        focused_->click();  // may load scenes, move or hide widgets: lay out again after
        layout();
    }
}

// Drops what points into the old scene without calling any widget.
void UiSystem::sceneSwitched() {
    dropPress();
    focused_ = nullptr;
    pressBeganOnUi_ = false;
    laidOut_ = false;
    clearTree();
    // Faces open per size (some hundreds of kB each): the next scene reopens the ones it draws
    // with, so a race's sizes do not stay with the menu.
    FontCache::clear();
}

void UiSystem::refreshTints() {
    for (const Node& n : nodes_)
        for (Button* b : n.object->getComponents<Button>())
            if (b->enabled()) b->refreshTint();
}

GameObject* UiSystem::hitTest(glm::vec2 windowPixel) {
    layout();
    Selectable* s = receiverAt(windowPixel);
    // Gives the object that would take a press, not just the graphic under the point.
    return s ? &s->gameObject() : nullptr;
}

std::optional<glm::vec2> UiSystem::screenCenterOf(GameObject& object) {
    layout();
    auto it = nodeOf_.find(&object);
    // Objects that are inactive, or on a canvas out of view, have no node.
    if (it == nodeOf_.end()) return std::nullopt;
    const Node& n = nodes_[it->second];
    return n.toPixels.apply(n.rect.center());
}

std::optional<UiRect> UiSystem::screenRectOf(GameObject& object) {
    layout();
    auto it = nodeOf_.find(&object);
    if (it == nodeOf_.end()) return std::nullopt;
    const Node& n = nodes_[it->second];
    const glm::vec2 a = n.toPixels.apply(n.rect.min), b = n.toPixels.apply(n.rect.max);
    const glm::vec2 c = n.toPixels.apply({n.rect.min.x, n.rect.max.y}),
                    d = n.toPixels.apply({n.rect.max.x, n.rect.min.y});
    return UiRect{glm::min(glm::min(a, b), glm::min(c, d)),
                  glm::max(glm::max(a, b), glm::max(c, d))};
}

bool UiSystem::handleEvent(const SDL_Event& event) {
    InputField* field = InputField::focused();
    return field && field->handleEvent(event);
}

// ---------------------------------------------------------------- drawing

void UiSystem::draw(glm::ivec2 drawableSize) {
    if (drawableSize.x <= 0 || drawableSize.y <= 0 || !SDL_GL_GetCurrentContext()) return;
    if (viewportFromDrawable_) viewport_ = drawableSize;
    if (viewport_.x <= 0 || viewport_.y <= 0) return;
    layout();
    refreshTints();
    if (!painter_) painter_ = std::make_unique<UiPainter>();
    if (!painter_->ready()) return;

    // Layout is in window pixels; a high-density display has more drawable pixels per window pixel.
    const glm::vec2 density = glm::vec2(drawableSize) / glm::vec2(viewport_);
    const auto toDrawable = [&](const Node& n, std::vector<UiVertex>& vertices) {
        for (UiVertex& v : vertices) v.position = n.toPixels.apply(v.position) * density;
    };

    painter_->begin(drawableSize);
    size_t clipping = kNone;
    for (const Node& n : nodes_) {
        if (n.clip != clipping) {
            clipping = n.clip;
            if (clipping == kNone) {
                painter_->clip(std::nullopt);
            } else {
                const Node& window = nodes_[clipping];
                const UiRect shown = bounds(window.toPixels, window.rect);
                painter_->clip(UiRect{shown.min * density, shown.max * density});
            }
        }
        for (auto& component : n.object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(component.get())) {
                std::vector<UiVertex> vertices = image->geometry(n.rect);
                toDrawable(n, vertices);
                painter_->draw(image->sprite, vertices, image->drawColor());
            } else if (auto* text = dynamic_cast<Text*>(component.get())) {
                const float pixelsPerUnit = n.pixelsPerUnit * density.y;
                const std::shared_ptr<Texture>& texture =
                    text->render(pixelsPerUnit, n.rect.size().x);
                if (!texture) continue;
                const glm::vec2 size =
                    glm::vec2(texture->width(), texture->height()) / pixelsPerUnit;
                const glm::vec2 room = n.rect.size() - size;
                const float ax = text->alignment == Text::Alignment::Left    ? 0.0f
                                 : text->alignment == Text::Alignment::Right ? 1.0f
                                                                             : 0.5f;
                const float ay = text->verticalAlignment == Text::VerticalAlignment::Bottom ? 0.0f
                                 : text->verticalAlignment == Text::VerticalAlignment::Top  ? 1.0f
                                                                                            : 0.5f;
                const glm::vec2 lo = n.rect.min + room * glm::vec2(ax, ay);
                const glm::vec2 hi = lo + size;
                std::vector<UiVertex> vertices{{lo, {0, 1}}, {{hi.x, lo.y}, {1, 1}},
                                               {hi, {1, 0}}, {lo, {0, 1}},
                                               {hi, {1, 0}}, {{lo.x, hi.y}, {0, 0}}};
                toDrawable(n, vertices);
                // Whole pixels keep glyphs sharp.
                const glm::vec2 snap = glm::round(vertices[5].position) - vertices[5].position;
                for (UiVertex& v : vertices) v.position += snap;
                painter_->draw(
                    texture, vertices,
                    text->tint() * glm::vec4(1.0f, 1.0f, 1.0f, text->color.a * text->fade()));
            }
        }
    }
    painter_->clip(std::nullopt);
    if (focused_ && focused_->isInteractable())
        if (auto it = nodeOf_.find(&focused_->gameObject()); it != nodeOf_.end()) {
            const Node& n = nodes_[it->second];
            const UiRect shown{bounds(n.toPixels, n.rect).min * density,
                               bounds(n.toPixels, n.rect).max * density};
            painter_->draw(nullptr,
                           focusFrame(shown, std::max(3.0f, 6.0f * n.pixelsPerUnit * density.y)),
                           glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
        }
    painter_->end();
}

}  // namespace engine
