/*
 * Records how two connected parts stand at rest and enters the joint in the physics world while it
 * is enabled. awake stores the rest rotation and the anchor in the connected part's frame, and
 * swingAndTwist compares the current pose with that rotation, so awake has to run first. Both
 * onDisable and the destructor leave the world if physics_ is still set.
 */
#include "engine/physics/joint.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

Joint::Joint() = default;

// The rest pose is not copied: measured_ starts false, and the copy measures its own parts in
// awake.
Joint::Joint(const Joint& other)
    : Component(other),
      kind(other.kind),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingLimit(other.swingLimit),
      twistLimit(other.twistLimit),
      lowerLimit(other.lowerLimit),
      upperLimit(other.upperLimit) {}

Joint::~Joint() {
    if (physics_) physics_->removeJoint(*this);
}

RigidBody* Joint::ownBody() const { return gameObject().getComponent<RigidBody>(); }

RigidBody* Joint::otherBody() const {
    return connectedBody ? connectedBody->getComponent<RigidBody>() : nullptr;
}

void Joint::awake() {
    if (!connectedBody) return;
    const Transform& own = transform();
    const Transform& other = connectedBody->transform();
    const glm::quat otherInverse = glm::inverse(other.rotation());
    restRelative_ = otherInverse * own.rotation();
    // Takes the anchor to world space, then into the connected part's frame; neither object's
    // scale enters.
    connectedAnchor_ = otherInverse * (own.position() + own.rotation() * anchor - other.position());
    measured_ = true;
}

void Joint::onEnable() {
    if (auto* physics = PhysicsWorld::current()) physics->addJoint(*this);
}

void Joint::onDisable() {
    if (physics_) physics_->removeJoint(*this);
}

glm::vec2 Joint::swingAndTwist() const {
    if (!connectedBody) return glm::vec2(0.0f);
    // The part's rotation away from its rest, seen from the connected part.
    const glm::quat now =
        glm::inverse(connectedBody->transform().rotation()) * transform().rotation();
    const glm::quat away = glm::inverse(restRelative_) * now;  // in the part's own rest frame
    const glm::vec3 a = glm::normalize(axis);
    const glm::vec3 swung = away * a;
    const float swing = glm::degrees(std::acos(std::clamp(glm::dot(swung, a), -1.0f, 1.0f)));
    // Twist: the part of the rotation about the axis itself.
    const glm::vec3 v(away.x, away.y, away.z);
    // Keeping only the vector part along the axis drops the swing from the rotation.
    const glm::vec3 p = a * glm::dot(v, a);
    glm::quat twist(away.w, p.x, p.y, p.z);
    const float length = glm::length(glm::vec4(twist.w, twist.x, twist.y, twist.z));
    float angle = 0.0f;
    // A swing of 180 degrees leaves w and the projection both zero; the twist is then undefined
    // and stays 0.
    if (length > 1e-6f) {
        twist = twist / length;
        angle = glm::degrees(
            2.0f * std::atan2(glm::dot(glm::vec3(twist.x, twist.y, twist.z), a), twist.w));
        // Doubling atan2 gives up to 360 degrees either way, so 270 becomes -90.
        if (angle > 180.0f) angle -= 360.0f;
        if (angle < -180.0f) angle += 360.0f;
    }
    return {swing, angle};
}

}  // namespace engine
