#pragma once
// Base of everything attached to a scene object. A component overrides only the hooks it needs.
#include <cstdint>
#include <string>

#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;    // engine/physics
struct Collision;  // engine/physics

class Component {
public:
    Component() = default;
    virtual ~Component() = default;

    // --- lifecycle, called by the world in the frame order ---
    virtual void awake() {}     // once, on the first activation of the object
    virtual void onEnable() {}  // each time it becomes active and enabled
    virtual void start() {}     // once, before its first frame
    // The base versions tell the world they are empty, so it stops calling them.
    virtual void fixedUpdate() {
        emptyHooks_ |= kEmptyFixedUpdate;
    }                                                       // every physics step, before it
    virtual void update() { emptyHooks_ |= kEmptyUpdate; }  // every frame
    virtual void lateUpdate() {
        emptyHooks_ |= kEmptyLateUpdate;
    }                            // every frame, after the routines
    virtual void onDisable() {}  // each time it stops being active and enabled
    virtual void onDestroy() {}  // once, when destroyed

    // --- physics events ---
    virtual void onTriggerEnter(Collider&) {
    }  // this object's collider entered a trigger, or the reverse
    virtual void onTriggerExit(Collider&) {}            // the overlap with a trigger ended
    virtual void onCollisionEnter(const Collision&) {}  // a solid contact began

    // --- kind ---
    virtual Collider* asCollider() { return nullptr; }  // without a cast, for physics' walks

    // --- ownership ---
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    // --- enabled state ---
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;  // enabled and its object active in the hierarchy

    // --- routines ---
    RoutineId startRoutine(Routine routine);  // runs to its first wait at once
    void stopRoutine(RoutineId id);           // ends it before its next resume
    void stopAllRoutines();                   // ends every routine this component owns

protected:
    // A copy is a new, unattached component with the same settings.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;

    static constexpr uint8_t kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4;

    GameObject* owner_ = nullptr;
    uint64_t liveOrder_ = 0;  // when it joined the world's frame lists: their order
    uint8_t emptyHooks_ = 0;  // frame hooks this type leaves as they are
    bool live_ = false;       // in the world's frame lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
};

}  // namespace engine
