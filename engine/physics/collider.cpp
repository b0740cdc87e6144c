#include "engine/physics/collider.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.hpp"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(glm::vec3 center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (physics_) physics_->noteReshaped(*this);
}

Collider::~Collider() {
    // Freed without a disable (a root taken out of its scene): still leave the world.
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onEnable() {
    // With no physics world yet, the next one created takes this collider in.
    if (auto* physics = PhysicsWorld::current()) physics->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

}  // namespace engine
