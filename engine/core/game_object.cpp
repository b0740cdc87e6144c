/*
 * Keeps the object tree consistent while objects are switched, moved and given components. Each
 * object is owned by its parent's child list or its scene's root list, and cached values such as
 * activeChain_ and physicsBelow_ are updated with every change of place. Operations that alter
 * activation note the old state, change the tree, refresh the cache, and only then run hooks
 * through propagateActivation, so hooks see the finished tree.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// Calls fn on the object and every descendant that is active itself, pre-order, over a snapshot
// so hooks may add children while it walks.
template <class Fn>
void forActiveSubtree(GameObject& object, Fn&& fn) {
    // The object itself is visited whatever its own flag says, which lets a just deactivated
    // object still receive its onDisable calls.
    fn(object);
    std::vector<GameObject*> kids;
    for (auto& c : object.children()) kids.push_back(c.get());
    for (auto* kid : kids)
        if (kid->activeSelf()) forActiveSubtree(*kid, fn);
}

GameObject::MoveListener* gMoveListener = nullptr;
uint64_t gHierarchyVersion = 0;

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
    hierarchyChanged();
}

uint64_t GameObject::hierarchyVersion() { return gHierarchyVersion; }

void GameObject::hierarchyChanged() { ++gHierarchyVersion; }

void GameObject::setMoveListener(MoveListener* listener) { gMoveListener = listener; }

GameObject::MoveListener* GameObject::moveListener() { return gMoveListener; }

GameObject::~GameObject() {
    hierarchyChanged();
    // Tells the listener while the object still exists, so it can drop the pointer objectMoved
    // gave it.
    if (moveMarked_ && gMoveListener) gMoveListener->objectFreed(*this);
}

void GameObject::addPhysicsBelow(int delta) {
    for (GameObject* o = this; o; o = o->parent_) o->physicsBelow_ += delta;
}

void GameObject::markMoved() {
    // Without a listener the mark stays clear, so one installed later still hears of the next
    // move.
    if (moveMarked_ || !gMoveListener) return;
    moveMarked_ = true;
    gMoveListener->objectMoved(*this);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warning("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
        layer = std::clamp(layer, 0, 31);
    }
    // Objects with no collider or body on or below them do not concern the listener, so their
    // layer changes go unreported.
    if (layer_ != layer && physicsBelow_) markMoved();
    layer_ = layer;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// Each object needs its parent's value already updated, so the walk goes from the top down.
// Switching an object off under an inactive ancestor changes nothing here and stops at once.
void GameObject::refreshActiveChain() {
    const bool chain = activeSelf_ && (!parent_ || parent_->activeChain_);
    if (chain == activeChain_) return;  // the subtree below already agrees
    activeChain_ = chain;
    for (auto& c : children_) c->refreshActiveChain();
}

bool GameObject::activeInHierarchy() const {
    return scene_ && scene_->isRunning() && activeInHierarchyIgnoringScene();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, since propagateActivation compares it with the new state to
    // decide whether hooks are due.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    hierarchyChanged();
    refreshActiveChain();
    propagateActivation(wasActive);
}

void GameObject::propagateActivation(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || !scene_ || !scene_->world()) return;
    World& world = *scene_->world();
    forActiveSubtree(*this, [&](GameObject& o) {
        // Hooks may attach components and reallocate components_, so the loop runs over a copy of
        // the pointers.
        std::vector<Component*> comps;
        for (auto& c : o.components_) comps.push_back(c.get());
        for (auto* c : comps) {
            if (c->destroyed_) continue;
            if (nowActive) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->awake();
                }
                // Conditions are read again after awake, which may have disabled the component or
                // deactivated its object.
                if (c->enabled_ && !c->enableNotified_ && o.activeInHierarchy() && !o.destroyed_) {
                    c->enableNotified_ = true;
                    c->onEnable();
                }
            } else {
                // Routines stop even for a component whose onEnable never ran.
                world.stopRoutines(*c);
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    c->onDisable();
                }
            }
        }
    });
}

// Takes the largest local version from this object up to its root: 3 here, 7 on the parent and 5
// above give 7.
uint64_t GameObject::chainVersion() const {
    uint64_t v = transform_.localVersion_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        v = std::max(v, o->transform_.localVersion_);
    return v;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

int GameObject::siblingIndex() const {
    // With neither parent nor scene, the search runs over the object's own children, finds no
    // match and gives 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    hierarchyChanged();
    // The range is taken after removal, so index means the final place: in a list of four, asking
    // for 9 clamps to 3 and puts the object last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

// Matches direct children one level per name, inactive ones included. An empty path gives this
// object, and empty parts are skipped, so "A//B" equals "A/B". Among siblings of the same name the
// first is followed, with no return to the others if the rest of the path fails.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Hands ownership to the caller, or null if no list holds the object. scene_ is left unchanged,
// which setParent relies on to compare the old and new scenes.
std::unique_ptr<GameObject> GameObject::detach() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    auto self = std::move(*it);
    list->erase(it);
    hierarchyChanged();
    // Must come before parent_ is cleared, as the old ancestors are reached through it: an object
    // counting 3 takes 3 from each.
    if (parent_ && physicsBelow_) parent_->addPhysicsBelow(-physicsBelow_);
    parent_ = nullptr;
    refreshActiveChain();
    return self;
}

void GameObject::registerLive(GameObject& object) {
    for (auto& c : object.components_) object.scene_->world()->componentLive(*c);
    for (auto& kid : object.children_) registerLive(*kid);
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log::warning("Cannot parent '" + name_ + "' under its own descendant");
            return;
        }
    // World values are read while the old parent still applies; after detach they would come out
    // relative to nothing.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    // A null parent keeps the object in its present scene, as a root.
    Scene* targetScene = parent ? parent->scene_ : scene_;
    auto self = detach();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        if (physicsBelow_) parent->addPhysicsBelow(physicsBelow_);
        refreshActiveChain();
        parent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->roots_.push_back(std::move(self));
    }
    if (targetScene != scene_) {
        // Components of an object that already had a world are not registered a second time.
        const bool wasRunning = scene_ && scene_->world();
        setSceneRecursive(targetScene);
        // Joining a running scene from one being built: its components start taking part.
        if (!wasRunning && targetScene && targetScene->world()) registerLive(*this);
    }

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        // Divides per axis: a world scale of 2 under a parent scaled by 4 needs a local scale of
        // 0.5.
        transform_.setLocalScale(worldScale / parentScale);
    } else {
        // Local values stay as they were, so the object now sits relative to its new parent.
        transform_.touch();
    }
    // Comes last, so hooks find the new parent, scene and pose in place.
    propagateActivation(wasActive);
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // The reference outlasts the move into components_, because the vector holds a pointer and the
    // component itself stays put.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    hierarchyChanged();
    // Outside a world no hooks run here; awake and onEnable wait for a later activation.
    if (scene_ && scene_->world()) {
        scene_->world()->componentLive(c);
        if (activeInHierarchy()) {
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            // awake may have disabled or destroyed the component or switched its object off, so
            // everything is tested again before onEnable.
            if (c.enabled_ && !c.enableNotified_ && !c.destroyed_ && activeInHierarchy()) {
                c.enableNotified_ = true;
                c.onEnable();
            }
        }
    }
    return c;
}

}  // namespace engine
