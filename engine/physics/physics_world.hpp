#pragma once
// The physics of the running scenes: one Bullet world stepped by the world's fixed steps, then
// trigger-enter, trigger-exit and contact-start events of that step, in that order.
//
// Before each step every body and collider whose object the scene graph moved (a parent that
// moved, a reset to a save point, a static collider on a moving object) is placed where the scene
// graph says; after it, dynamic bodies write their poses back to their transforms. Objects tell
// the current physics world when they move, so a step looks only at what moved, not the scene.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/raycast_hit.hpp"

class btBroadphaseProxy;
class btCollisionDispatcher;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class Joint;
class MovingWorld;
class RigidBody;

class PhysicsWorld : public FrameSystem, private GameObject::MoveListener {
public:
    static constexpr float kContactSlop = 0.01f;  // a body held by the solver sits at distance 0

    PhysicsWorld();  // becomes current and takes in the enabled colliders already present
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();  // the world new colliders and bodies join, if any

    // --- simulation ---
    void fixedStep(float dt) override;  // place moved objects, one step of dt, write back, events
    void sceneSwitched() override;      // ends an event pass that a scene switch cut short
    void syncTransforms();              // place bodies and colliders where the scene graph says now
    glm::vec3 gravity() const { return gravity_; }  // (0, -9.81, 0) unless set
    void setGravity(glm::vec3 gravity);             // for every body that uses gravity

    // --- queries ---
    // Nearest hit along the ray among colliders on layers in the mask; triggers only if asked.
    // Sees poses as of the last step (or syncTransforms), and colliders that joined since.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool hitTriggers = false);
    // Changes whenever what a query could see may have changed (a step, a sync, a collider or
    // body placed, moved or removed): an unchanged ray in an unchanged revision hits the same.
    // Unique across worlds, so a cached answer never outlives the world it came from.
    uint64_t revision() const { return revision_; }

    // --- layers ---
    void ignoreLayerCollision(int a, int b, bool ignore = true);  // objects on a and b pass through
    bool layersCollide(int a, int b) const;                       // default: every pair collides

    // The Bullet world itself, for benchmarks that step a copy of its bodies.
    const btDiscreteDynamicsWorld& bulletWorld() const;
    // Steps pass over the bodies and the statics that moved, not every object (the default), or
    // over every object as Bullet does by itself: the same steps, at a cost that grows with the
    // level. For comparisons.
    void visitEveryObject(bool on);

private:
    friend class Collider;
    friend class Joint;
    friend class RigidBody;
    struct PairFilter;

    struct Pair {  // two colliders, lower registration first
        uint64_t first = 0, second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator<(const Pair& o) const {
            return first != o.first ? first < o.first : second < o.second;
        }
        bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
    };
    struct Contact {
        Pair pair;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // towards pair.a
        float distance = 0.0f;
    };

    // registration (from the components' hooks)
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body, bool dying);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    // joints: held while both bodies are in this world
    void bindJoints();
    void unbindJoint(Joint& joint);

    // moves the scene graph reported (the current world hears them)
    void objectMoved(GameObject& object) override;
    void objectFreed(GameObject& object) override;
    void syncMoved(GameObject& object);  // its colliders and those below it
    void syncMoved(Collider& collider);
    void noteUnplaced(Collider& collider);
    void noteReshaped(Collider& collider);  // a shape field was set
    void wakeForStep(Collider& collider);   // a static placed or moved: awake for the next step
    void sleepStill();                      // after a step: those not woken for the next one

    // Bullet placement
    void place(Collider& collider);
    void unplace(Collider& collider);
    void addObject(Collider& collider);
    void rebuildBody(RigidBody& body);
    void applyBodySettings(RigidBody& body);
    void placeBody(RigidBody& body);
    void replaceColliders(GameObject& object);
    RigidBody* ownerBodyOf(const Collider& collider) const;
    bool needsPair(const btCollisionObject& a, const btCollisionObject& b) const;
    void readdAll();
    static Collider* colliderAt(const btCollisionObject& object, int part);
    static int bodyGroup(const RigidBody& body);

    void balanceRestingTree();
    // Leaves the resting tree may gain or lose before it is balanced again, and the size of the
    // groups below which it is merged bottom-up (Bullet's default, 128, costs cubic time).
    static constexpr int kRebalanceAfter = 32;
    static constexpr int kRebalanceBottomUp = 16;

    // events
    void collectPairs(std::vector<Pair>& triggers, std::vector<Contact>& contacts) const;
    void dropPairs(uint64_t serial);
    bool live(const Pair& pair) const;
    void dispatch(const std::vector<Pair>& enters, const std::vector<Pair>& exits,
                  const std::vector<Contact>& contacts);
    glm::vec3 velocityOf(const Collider& collider) const;

    std::unique_ptr<PairFilter> filter_;  // outlives the broadphase that calls it
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<MovingWorld> world_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    int balancedLeaves_ = 0;               // resting objects when the tree was last balanced
    std::array<uint32_t, 32> layerMasks_;  // row n: the layers that layer n collides with
    std::vector<Collider*> colliders_;     // registered, in no particular order
    std::vector<RigidBody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<GameObject*> moved_;        // marked objects that moved since the last sync
    std::vector<Collider*> unplaced_;       // registered but not in Bullet: retried at each sync
    std::vector<Collider*> reshaped_;       // shape fields set since the last sync
    std::vector<Collider*> awakeForSteps_;  // statics placed or moved since the last step
    uint64_t stepCount_ = 0;                // steps taken
    uint64_t revision_ = 0;                 // see revision()
    void touch();                           // a new revision
    uint64_t nextSerial_ = 1;
    bool joinedSinceSync_ = false;       // a collider was added after the last sync
    std::vector<Pair> triggerPairs_;     // overlapping after the last step
    std::vector<Pair> contactPairs_;     // touching after the last step
    std::vector<Pair> scratchTriggers_;  // reused by every step
    std::vector<Contact> scratchContacts_;
    std::vector<Pair> scratchEnters_, scratchExits_;  // this step's changes, reused
    std::vector<Contact> scratchStarts_;

    bool dispatching_ = false;
    bool dispatchCut_ = false;                 // a scene switch freed objects mid-pass
    std::vector<uint64_t> offDuringDispatch_;  // serials switched off by a handler
};

}  // namespace engine
