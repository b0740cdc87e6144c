#pragma once
// Base of the shapes objects collide or overlap with. Without a RigidBody on its object a collider
// is static: it still follows its object whenever the scene graph moves it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.hpp"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;
    Collider* asCollider() override { return this; }

    // --- lifecycle ---
    void onEnable() override;   // joins the current physics world
    void onDisable() override;  // leaves it at once; its overlaps end without exit events

    // --- state ---
    RigidBody* attachedRigidBody() const { return body_; }  // the body whose shape it is part of
    bool inPhysicsWorld() const { return physics_ != nullptr; }  // taking part in a world now

    // --- fields (a change rebuilds the shape at the next step) ---
    bool isTrigger() const { return isTrigger_; }  // reports overlaps, is passed through
    void setIsTrigger(bool trigger);
    glm::vec3 center() const { return center_; }  // offset of the shape in local space
    void setCenter(glm::vec3 center);

protected:
    Collider();
    Collider(const Collider& other);  // same settings, not in any world

    // Shape dimensions, as last set.
    virtual glm::vec4 shapeSettings() const = 0;
    // Setters of the shape report here, so a step looks only at the colliders that changed.
    void shapeChanged();
    // The shape at the given world scale (components already made positive).
    virtual std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    bool reshapeNoted_ = false;  // in its world's list of changed shapes
    bool awakeNoted_ = false;    // in its world's list of statics awake for a step
    uint64_t awakeFor_ = 0;      // the step it was woken for

    PhysicsWorld* physics_ = nullptr;  // the world it is registered with
    uint64_t serial_ = 0;              // registration id; pairs are keyed on it
    size_t index_ = 0;                 // place in the world's collider list
    bool placed_ = false;              // its shape is in the Bullet world (alone or in a body)
    RigidBody* body_ = nullptr;        // the body on its object it is part of
    RigidBody* ownerBody_ = nullptr;   // nearest body on its object or an ancestor
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when static or a trigger
    uint64_t syncedVersion_ = 0;                 // transform version it was last placed at
    glm::vec4 builtShape_{0.0f};                 // settings the shape was built from
    glm::vec3 builtCenter_{0.0f};
    glm::vec3 builtScale_{1.0f};  // signed lossy scale
    bool builtTrigger_ = false;
    int builtLayer_ = 0;
};

}  // namespace engine
