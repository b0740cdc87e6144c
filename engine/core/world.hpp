#pragma once
// The world runs frames: input, fixed steps with physics, frame hooks, routines, late hooks,
// render, then deferred destruction and the pending scene switch, in that order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {

// A subsystem plugged into the frame (input, physics, audio, renderer, scene loading).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void beginFrame() {}             // step 1: read input
    virtual void fixedStep(float /*dt*/) {}  // step 2: after the components' fixed hooks
    virtual void render() {}                 // step 6
    virtual void endFrame() {}               // step 7, after destruction and the scene switch
    virtual void sceneSwitched() {}          // the running scene was replaced
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();  // the world that runs the game, if any

    // --- frames ---
    void frame(float realDeltaTime);  // one whole frame of the given real length
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void addSystem(FrameSystem* system);  // not owned; runs in the order added
    void removeSystem(FrameSystem* system);
    void requestQuit() { quitRequested_ = true; }  // the game asks the app to close
    bool quitRequested() const { return quitRequested_; }
    void setAudioPaused(bool paused) { audioPaused_ = paused; }  // the global audio pause
    bool audioPaused() const { return audioPaused_; }
    // Each fixed step's whole cost (hooks and systems) in microseconds, for benchmarks; null: off.
    void recordFixedSteps(std::vector<double>* microseconds) { stepTimes_ = microseconds; }

    // --- scenes ---
    Scene& scene() { return *scene_; }
    void setScene(std::unique_ptr<Scene> scene);      // switch now: old objects end, new ones wake
    void requestScene(std::unique_ptr<Scene> scene);  // switch at the end of this frame
    bool hasPendingScene() const { return pendingScene_ != nullptr; }
    Scene& persistentScene() { return *persistent_; }  // objects that survive scene switches
    void clear();  // ends every object of both scenes now, before the systems they use go
    void dontDestroyOnLoad(GameObject& object);  // moves its root to the persistent scene

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object);               // removed at the end of the frame
    void destroy(Component& component);             // removed at the end of the frame
    GameObject* find(std::string_view path) const;  // path from a root of either scene
    GameObject* findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Scene* s : {scene_.get(), persistent_.get()})
            for (auto& root : s->roots())
                if (auto* t = root->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : {scene_.get(), persistent_.get()})
            for (auto& root : s->roots()) {
                auto found = root->getComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), found.begin(), found.end());
            }
        return out;
    }

    // --- routines (through Component) ---
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    int routineCount() const;  // running routines

    // --- hooks (called by objects and components) ---
    void componentLive(Component& component);  // a component joined a running scene
    void componentGone(Component& component);  // a component is being freed
    // Counts components joining and leaving running scenes: what findObjectsOfType(true) finds
    // changes only with it.
    uint64_t liveVersion() const { return liveVersion_; }

private:
    struct RunningRoutine {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
    };

    static bool runsHooks(const Component& c);
    void addToHookLists(Component& c);
    template <class Hook>
    void forEachLive(std::vector<Component*>& list, uint8_t emptyBit, Hook hook);
    void forgetAll(const std::vector<Component*>& gone);
    void runStarts();
    void resumeRoutines();
    void resume(RunningRoutine& routine);
    void reapRoutines();
    void flushDestroyed();
    void switchPendingScene();
    void freeObject(std::unique_ptr<GameObject> object);
    void endScene(Scene& scene);
    void tearDown(const std::vector<Component*>& components);

    Time time_;
    double accumulator_ = 0.0;
    bool audioPaused_ = false;
    bool quitRequested_ = false;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> pendingScene_;
    std::vector<FrameSystem*> systems_;
    // Components of running scenes, in the order they joined: those yet to start, and those
    // started whose frame hooks are not known to be empty (a component that never starts,
    // like a hidden panel's, costs the frame nothing).
    std::vector<Component*> waitingToStart_;
    uint64_t nextLiveOrder_ = 1;
    uint64_t liveVersion_ = 0;
    uint64_t startsCheckedAt_ = ~uint64_t{0};  // hierarchy version of the last pass
    size_t startsWaiting_ = 0;                 // and what was left waiting after it
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<double>* stepTimes_ = nullptr;
};

}  // namespace engine
