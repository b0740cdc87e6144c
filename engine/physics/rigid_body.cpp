/*
 * Keeps a body's settings and passes its motion calls to Bullet while a physics world holds it.
 * Outside a world, velocities are written to pending fields and read back from them, so callers
 * can use the same calls in both states. Joining and leaving go through the world's addBody and
 * removeBody.
 */
#include "engine/physics/rigid_body.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

// Stands in for the shape of a body with no solid collider; never paired or hit.
std::unique_ptr<btCollisionShape> makeEmptyShape() {
    return std::make_unique<btSphereShape>(0.05f);
}

glm::vec3 freezeMask(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

}  // namespace

RigidBody::RigidBody() : empty_(makeEmptyShape()) {}

// Registration, Bullet objects and pending velocities keep their defaults, and the copy gets an
// empty shape of its own.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      freezeRotationX(other.freezeRotationX),
      freezeRotationY(other.freezeRotationY),
      freezeRotationZ(other.freezeRotationZ),
      drag(other.drag),
      angularDrag(other.angularDrag),
      friction(other.friction),
      empty_(makeEmptyShape()) {}

RigidBody::~RigidBody() {
    // True tells the world that the body is dying, not merely switched off.
    if (physics_) physics_->removeBody(*this, true);
}

void RigidBody::onEnable() {
    if (auto* physics = PhysicsWorld::current()) physics->addBody(*this);
}

void RigidBody::onDisable() {
    if (physics_) physics_->removeBody(*this, false);
}

glm::vec3 RigidBody::velocity() const {
    return inWorld() ? toGlm(body_->getLinearVelocity()) : pendingVelocity_;
}

void RigidBody::setVelocity(glm::vec3 velocity) {
    if (inWorld())
        body_->setLinearVelocity(toBt(velocity));
    else
        pendingVelocity_ = velocity;
}

void RigidBody::addVelocityChange(glm::vec3 change) { setVelocity(velocity() + change); }

glm::vec3 RigidBody::angularVelocity() const {
    return inWorld() ? toGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 velocity) {
    // Masked before the branch, so a pending spin obeys the freezes too: with only Y frozen, (1,
    // 2, 3) becomes (1, 0, 3).
    velocity *= freezeMask(freezeRotationX, freezeRotationY, freezeRotationZ);
    if (inWorld())
        body_->setAngularVelocity(toBt(velocity));
    else
        pendingAngularVelocity_ = velocity;
}

void RigidBody::setUseGravity(bool use) {
    useGravity = use;
    if (inWorld()) physics_->applyBodySettings(*this);
}

void RigidBody::moveTo(glm::vec3 position) {
    transform().setPosition(position);
    if (inWorld()) physics_->placeBody(*this);
}

// The fields are public and unchecked, so limits are applied here. A mass of 0 becomes 0.0001,
// because Bullet takes zero mass to mean a static body.
RigidBody::Applied RigidBody::wanted() const {
    Applied a;
    a.mass = std::max(mass, 1e-4f);
    a.isKinematic = isKinematic;
    a.useGravity = useGravity;
    a.freezeX = freezeRotationX;
    a.freezeY = freezeRotationY;
    a.freezeZ = freezeRotationZ;
    a.drag = std::max(drag, 0.0f);
    a.angularDrag = std::max(angularDrag, 0.0f);
    a.friction = std::max(friction, 0.0f);
    return a;
}

}  // namespace engine
