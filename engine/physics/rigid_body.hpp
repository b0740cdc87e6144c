#pragma once
// Moves its object by physics. The body's shape is made of the solid colliders on the same object
// (a compound when there are several or one is off-centre); it never sleeps, so setting the
// velocity of a resting body always moves it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
public:
    RigidBody();
    RigidBody(const RigidBody& other);  // same settings, not in any world
    ~RigidBody() override;

    // --- lifecycle ---
    void onEnable() override;   // joins the current physics world at the object's pose, at rest
    void onDisable() override;  // leaves it; the object's colliders stay as static ones

    // --- motion ---
    glm::vec3 velocity() const;  // linear, world units per second
    void setVelocity(glm::vec3 velocity);
    void addVelocityChange(glm::vec3 change);     // an impulse that ignores the mass
    glm::vec3 angularVelocity() const;            // radians per second about world axes
    void setAngularVelocity(glm::vec3 velocity);  // frozen axes stay at zero
    void setUseGravity(bool use);                 // same as setting useGravity
    void moveTo(glm::vec3 position);              // teleports body and object, keeps velocity

    // --- fields (read at every step) ---
    float mass = 1.0f;             // kilograms
    bool isKinematic = false;      // moved only by its transform, pushes dynamic bodies
    bool useGravity = true;        // falls under the world's gravity
    bool freezeRotationX = false;  // no rotation about world X
    bool freezeRotationY = false;  // no rotation about world Y
    bool freezeRotationZ = false;  // no rotation about world Z
    float drag = 0.0f;             // linear damping per second
    float angularDrag = 0.05f;     // angular damping per second
    float friction = 0.5f;         // surface friction; a pair rubs with the product of both

private:
    friend class PhysicsWorld;

    struct Applied {  // the field values the Bullet body was last set up with
        float mass = 0.0f;
        bool isKinematic = false;
        bool useGravity = false;
        bool freezeX = false, freezeY = false, freezeZ = false;
        float drag = 0.0f;
        float angularDrag = 0.0f;
        float friction = 0.5f;
        bool operator==(const Applied&) const = default;
    };
    Applied wanted() const;
    bool inWorld() const { return physics_ != nullptr; }

    PhysicsWorld* physics_ = nullptr;  // the world it is registered with
    size_t index_ = 0;                 // place in the world's body list
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;  // when the shape has several parts
    std::unique_ptr<btCollisionShape> empty_;    // stands in while it has no solid collider
    std::vector<Collider*> colliders_;           // its parts, in compound child order
    Applied applied_;
    bool appliedValid_ = false;
    uint64_t syncedVersion_ = 0;       // transform version it was last placed at
    glm::vec3 pendingVelocity_{0.0f};  // set while out of the world
    glm::vec3 pendingAngularVelocity_{0.0f};
    glm::vec3 preStepVelocity_{0.0f};  // for contact relative velocities
};

}  // namespace engine
