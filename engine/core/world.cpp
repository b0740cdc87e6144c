/*
 * Runs the frame loop and owns the current scene, the scene that survives switches and the running
 * routines. A frame advances the clocks, takes as many fixed steps as its game time covers, then
 * runs updates, routines, late updates and rendering. A component joins through componentLive,
 * waits for runStarts, and only then enters the hook lists. Queued destruction and scene requests
 * are carried out after rendering, outside the hook passes. Components must leave the lists before
 * their memory is freed, which tearDown sees to.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// The world last constructed or stepped. The routine awaitables reach the clocks through it, as
// they are given no world.
World* gCurrent = nullptr;

// Visits an object before its children. fn must not add or remove children, since the list is
// being iterated.
template <class Fn>
void forEachInSubtree(GameObject& object, Fn&& fn) {
    fn(object);
    for (auto& c : object.children()) forEachInSubtree(*c, fn);
}

}  // namespace

namespace detail {
RoutineWait makeWait(RoutineWait::Kind kind, double seconds) {
    RoutineWait wait;
    wait.kind = kind;
    if (World* w = World::current()) {
        const Time& t = w->time();
        wait.frame = t.frameCount;
        // An absolute time on the chosen clock: 0.5 seconds asked for at 12.0 gives 12.5.
        // NextFrame ignores it and goes by the frame number.
        wait.until = (kind == RoutineWait::Kind::RealTime ? t.unscaledTime : t.time) + seconds;
    }
    return wait;
}
}  // namespace detail

World::World()
    : scene_(std::make_unique<Scene>("Empty")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Both scenes count as running from the start, so objects can be added before any setScene.
    scene_->world_ = this;
    persistent_->world_ = this;
    gCurrent = this;
}

World::~World() {
    // Scenes end first, so their hooks run while the world is still whole; the loop below then
    // destroys whatever coroutine frames are left.
    endScene(*scene_);
    endScene(*persistent_);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    // Another world may have become current since, and must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

// Systems are called in the order added. A second add is ignored, or the system would run twice a
// frame. The world does not own them, so each must be removed before it is destroyed.
void World::addSystem(FrameSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void World::removeSystem(FrameSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- frames

// Component::isActiveAndEnabled, inlined: the hook lists hold every live component, switched
// off or not, and are walked several times a frame.
inline bool World::runsHooks(const Component& c) {
    const GameObject* o = c.owner_;
    return c.started_ && c.enabled_ && !c.destroyed_ && o && o->activeChain_ && o->scene_ &&
           o->scene_->isRunning();
}

template <class Hook>
void World::forEachLive(std::vector<Component*>& list, uint8_t emptyBit, Hook hook) {
    // Components added during the pass wait for the next one.
    const size_t count = list.size();
    bool prune = false;
    // Goes by index because a hook may add components and so reallocate the list; the second bound
    // covers a hook that shrinks it.
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!runsHooks(*c)) continue;
        if (c->emptyHooks_ & emptyBit)
            prune = true;
        else
            hook(*c);
    }
    // Erased after the pass, so no position shifts under the loop.
    if (prune) std::erase_if(list, [emptyBit](Component* c) { return c->emptyHooks_ & emptyBit; });
}

void World::runStarts() {
    if (waitingToStart_.empty()) return;
    // What still waits is switched off: unless something was made, switched or moved since the
    // last pass, none of it can start now (a scene keeps hundreds of hidden panels and props).
    const uint64_t version = GameObject::hierarchyVersion();
    if (version == startsCheckedAt_ && waitingToStart_.size() == startsWaiting_) return;
    // The size is read anew each round, so a component that a start creates and appends here can
    // start in the same pass.
    for (size_t i = 0; i < waitingToStart_.size(); ++i) {
        Component* c = waitingToStart_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            addToHookLists(*c);  // from the next pass on: no hook runs before start
            c->start();
        }
    }
    std::erase_if(waitingToStart_, [](Component* c) { return c->started_; });
    startsCheckedAt_ = version;  // a start that switched something on changed it: looked again
    startsWaiting_ = waitingToStart_.size();
}

void World::forgetAll(const std::vector<Component*>& gone) {
    if (gone.empty()) return;
    ++liveVersion_;
    // Clearing the flags first lets each list be filtered in one sweep, without a lookup per
    // entry.
    for (Component* c : gone) c->live_ = false;
    const auto isGone = [](Component* c) { return !c->live_; };
    for (auto* list : {&waitingToStart_, &fixedUpdates_, &updates_, &lateUpdates_})
        std::erase_if(*list, isGone);
    // This queue needs a real lookup: a component in it may be not live without being among those
    // gone.
    std::unordered_set<Component*> set(gone.begin(), gone.end());
    std::erase_if(destroyComponents_, [&](Component* c) { return set.count(c) != 0; });
}

void World::frame(float realDeltaTime) {
    gCurrent = this;
    // A hitch of 2 seconds counts as a third of one, and a negative time as 0. At time scale 1 and
    // the default step, this limits a frame to 17 fixed steps.
    const float unscaled = std::clamp(realDeltaTime, 0.0f, Time::kMaxFrameTime);
    const float scaled = unscaled * std::max(time_.timeScale, 0.0f);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = scaled;
    time_.unscaledTime += unscaled;
    time_.time += scaled;

    for (auto* s : systems_) s->beginFrame();

    runStarts();
    accumulator_ += scaled;
    const double step = time_.fixedDeltaTime;
    // What is left over carries into the next frame: 0.05 seconds with a step of 0.02 runs two
    // steps and keeps 0.01. The tolerance lets a total that rounding left just short still count
    // as a full step.
    while (accumulator_ + 1e-6 >= step) {
        accumulator_ -= step;
        const auto stepStart =
            stepTimes_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Hooks read the same field in both phases: it holds the step length here and is set back
        // to the frame's time after the step.
        time_.deltaTime = time_.fixedDeltaTime;
        forEachLive(fixedUpdates_, Component::kEmptyFixedUpdate,
                    [](Component& c) { c.fixedUpdate(); });
        for (auto* s : systems_) s->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = scaled;
        if (stepTimes_)
            stepTimes_->push_back(std::chrono::duration<double, std::micro>(
                                      std::chrono::steady_clock::now() - stepStart)
                                      .count());
    }

    // Looked at again so that components made or switched on during the fixed steps start before
    // this frame's updates.
    runStarts();
    forEachLive(updates_, Component::kEmptyUpdate, [](Component& c) { c.update(); });
    // Between the two update passes, so lateUpdate already sees what the routines changed.
    resumeRoutines();
    forEachLive(lateUpdates_, Component::kEmptyLateUpdate, [](Component& c) { c.lateUpdate(); });
    for (auto* s : systems_) s->render();

    // Pointers to destroyed objects stay valid up to here. Freed before the scene switch, while
    // the old scene still stands.
    flushDestroyed();
    switchPendingScene();
    for (auto* s : systems_) s->endFrame();
}

// ---------------------------------------------------------------- scenes

void World::endScene(Scene& scene) {
    // Gathered before any hook runs, since a hook may change the tree being walked.
    std::vector<Component*> all;
    for (auto& root : scene.roots_)
        forEachInSubtree(*root, [&](GameObject& o) {
            for (auto& c : o.components_) all.push_back(c.get());
        });
    tearDown(all);
    // Collected after the hooks, which may themselves queue objects. These are freed with the
    // roots below, and a pointer left in the queue would dangle at the next flush.
    std::unordered_set<GameObject*> goneObjects;
    for (auto& root : scene.roots_)
        forEachInSubtree(*root, [&](GameObject& o) { goneObjects.insert(&o); });
    std::erase_if(destroyQueue_, [&](GameObject* o) { return goneObjects.count(o) != 0; });
    scene.roots_.clear();
    scene.world_ = nullptr;
}

void World::setScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    endScene(*scene_);
    scene_ = std::move(scene);
    scene_->world_ = this;
    GameObject::hierarchyChanged();  // its objects are live now
    // All roots are registered before any is activated, so the first one to wake finds the others
    // in place.
    for (auto& root : scene_->roots_) {
        root->setSceneRecursive(scene_.get());
        GameObject::registerLive(*root);
    }
    // A copy, because hooks run by the activation may add or remove roots.
    std::vector<GameObject*> roots;
    for (auto& root : scene_->roots_) roots.push_back(root.get());
    for (auto* root : roots) root->propagateActivation(false);
    for (auto* s : systems_) s->sceneSwitched();
}

// Drops a requested scene as well. endScene detaches both scenes from the world, so they are
// attached again and go on in use, empty.
void World::clear() {
    pendingScene_.reset();
    endScene(*scene_);
    endScene(*persistent_);
    scene_->world_ = this;
    persistent_->world_ = this;
}

// Waits for the end of the frame. A later request in the same frame replaces this one, and a null
// one cancels it.
void World::requestScene(std::unique_ptr<Scene> scene) { pendingScene_ = std::move(scene); }

void World::switchPendingScene() {
    // The move empties pendingScene_ before any hook runs, so a scene requested during the switch
    // is kept for the next frame.
    if (pendingScene_) setScene(std::move(pendingScene_));
}

void World::dontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, since a child could not outlive the scene that frees its ancestors.
    GameObject& root = object.root();
    if (root.scene_ == persistent_.get()) return;
    auto owned = root.detach();
    if (!owned) return;
    owned->setSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
    // The parent's scene decides, so a child made under a persistent object persists with it.
    Scene& target = parent && parent->scene_ ? *parent->scene_ : *scene_;
    return target.createObject(std::move(name), parent);
}

GameObject* World::find(std::string_view path) const {
    if (auto* found = scene_->find(path)) return found;
    return persistent_->find(path);
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* result = nullptr;
    // Depth first, parent before children; an inactive object hides everything below it. The
    // lambda takes itself as an argument because it cannot name itself.
    auto search = [&](GameObject& o, auto& self) -> void {
        if (result || !o.activeSelf()) return;
        if (o.compareTag(tag)) {
            result = &o;
            return;
        }
        for (auto& c : o.children()) self(*c, self);
    };
    for (Scene* s : {scene_.get(), persistent_.get()})
        for (auto& root : s->roots()) search(*root, search);
    return result;
}

void World::destroy(GameObject& object) {
    if (object.destroyed_) return;
    // The mark covers the subtree at once, while the memory stays until flushDestroyed. Destroying
    // a marked object again does nothing.
    forEachInSubtree(object, [](GameObject& o) { o.destroyed_ = true; });
    GameObject::hierarchyChanged();
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    // destroyed_ is not set until tearDown, so a component can be queued twice; forgetAll removes
    // the extra entry.
    destroyComponents_.push_back(&component);
}

void World::componentLive(Component& component) {
    if (component.live_) return;
    ++liveVersion_;
    component.live_ = true;
    // A component that leaves and rejoins gets a new number and so goes to the end of the order.
    // If it had already started, it skips the waiting list and is not started again.
    component.liveOrder_ = nextLiveOrder_++;
    if (component.started_)
        addToHookLists(component);
    else
        waitingToStart_.push_back(&component);
}

// Each hook list stays in the order components joined; a hook is dropped from its list after
// its first empty call.
void World::addToHookLists(Component& component) {
    const auto earlier = [](const Component* a, const Component* b) {
        return a->liveOrder_ < b->liveOrder_;
    };
    // Sorted insertion keeps joining order even when starts come late: number 5, switched on after
    // 3 and 7 have started, goes between them.
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        list->insert(std::upper_bound(list->begin(), list->end(), &component, earlier), &component);
}

void World::componentGone(Component& component) {
    if (!component.live_) return;
    ++liveVersion_;
    component.live_ = false;
    for (auto* list : {&waitingToStart_, &fixedUpdates_, &updates_, &lateUpdates_})
        std::erase(*list, &component);
}

// Holds the object until the hooks have run and the lists have forgotten its components; only then
// is it freed.
void World::freeObject(std::unique_ptr<GameObject> object) {
    std::vector<Component*> all;
    forEachInSubtree(*object, [&](GameObject& o) {
        for (auto& c : o.components_) all.push_back(c.get());
    });
    tearDown(all);
    object.reset();
}

// Every component leaving the world goes through here. Routines stop and every disable hook
// runs before any destroy hook, so no onDestroy sees a half-disabled group; a component gets
// onDisable exactly when its onEnable ran, whichever way it leaves.
void World::tearDown(const std::vector<Component*>& all) {
    for (auto* c : all) {
        stopRoutines(*c);
        if (c->enableNotified_) {
            // Cleared before the call, so a nested teardown cannot run onDisable twice.
            c->enableNotified_ = false;
            c->onDisable();
        }
    }
    GameObject::hierarchyChanged();
    for (auto* c : all) {
        c->destroyed_ = true;
        if (c->awoken_) c->onDestroy();
    }
    forgetAll(all);
}

void World::flushDestroyed() {
    // Loops until empty, as the hooks may queue more; each entry is popped before its hooks run.
    while (!destroyComponents_.empty()) {
        Component* c = destroyComponents_.back();
        destroyComponents_.pop_back();
        GameObject* owner = c->owner_;
        tearDown({c});  // also drops a second request to destroy it
        // This frees the component, so it must come last.
        std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
    }
    while (!destroyQueue_.empty()) {
        // An object whose ancestor is also queued goes with that ancestor.
        std::unordered_set<GameObject*> queued(destroyQueue_.begin(), destroyQueue_.end());
        std::vector<GameObject*> tops;
        for (auto* o : destroyQueue_) {
            bool underQueued = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (queued.count(p)) underQueued = true;
            if (!underQueued && std::find(tops.begin(), tops.end(), o) == tops.end())
                tops.push_back(o);
        }
        // Emptied before the hooks run, so what they queue is left for the next round of the loop.
        destroyQueue_.clear();
        for (auto* o : tops) {
            auto owned = o->detach();
            if (owned) freeObject(std::move(owned));
        }
    }
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    // A refused routine is destroyed unrun by its own destructor, and the empty id tests as false.
    if (!owner.owner_ || !owner.owner_->activeInHierarchy()) {
        log::warning("Routine not started: '" +
                     (owner.owner_ ? owner.owner_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    auto entry = std::make_unique<RunningRoutine>();
    entry->id = RoutineId{nextRoutineId_++};
    entry->owner = &owner;
    // The entry now owns the coroutine frame, leaving the Routine with nothing to destroy.
    entry->handle = routine.release();
    RunningRoutine& r = *entry;
    routines_.push_back(std::move(entry));
    const RoutineId id = r.id;
    // The coroutine is created suspended, so this runs it at once up to its first wait.
    resume(r);  // r stays valid: entries are heap-allocated and only reaped between passes
    return id;
}

void World::resume(RunningRoutine& r) {
    if (!r.handle || r.cancelled) return;
    // While this is set, a stop request only marks the routine: a coroutine must not be destroyed
    // while it runs. The frame is then destroyed below, once control is back.
    r.running = true;
    r.handle.resume();
    r.running = false;
    // The promise stored the exception. It is logged here and ends this routine alone.
    if (auto failure = r.handle.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            log::error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            log::error("Routine failed");
        }
        r.cancelled = true;
    }
    // A finished coroutine stays suspended at its end, so its frame has to be destroyed by hand.
    if (r.handle.done() || r.cancelled) {
        r.handle.destroy();
        r.handle = {};
        r.cancelled = true;
    }
}

void World::resumeRoutines() {
    // Routines started during this pass have already run their first part and wait for a later
    // frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& r = *routines_[i];
        if (r.cancelled || !r.handle) continue;
        const RoutineWait& w = r.handle.promise().wait;
        if (time_.frameCount <= w.frame) continue;
        bool ready = true;
        // The small tolerance keeps rounding in the summed clock from delaying a routine by a
        // frame.
        if (w.kind == RoutineWait::Kind::GameTime) ready = time_.time + 1e-9 >= w.until;
        if (w.kind == RoutineWait::Kind::RealTime) ready = time_.unscaledTime + 1e-9 >= w.until;
        if (ready) resume(r);
    }
    reapRoutines();
}

void World::reapRoutines() {
    // A running entry is kept, because resume still holds a reference to it.
    std::erase_if(routines_, [](auto& r) { return r->cancelled && !r->running; });
}

// Finished routines are marked cancelled too, so a stale id does nothing. The entry itself stays
// for reapRoutines, which keeps positions steady for a pass in progress.
void World::stopRoutine(RoutineId id) {
    for (auto& r : routines_) {
        if (r->id != id || r->cancelled) continue;
        r->cancelled = true;
        if (!r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

// tearDown calls this before a component is freed, so no routine is resumed for an owner that is
// gone.
void World::stopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner != &owner || r->cancelled) continue;
        r->cancelled = true;
        if (!r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

// Leaves out cancelled entries that have not been reaped yet.
int World::routineCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->cancelled; }));
}

}  // namespace engine
