/*
 * Stores each object's pose relative to its parent and works out the world pose by going up the
 * chain of parents. Setters convert to local values, store them and end in touch, which gives the
 * pose a new version. The world matrix is cached against that version and the hierarchy's. Parent,
 * child and path calls go through the owning GameObject.
 */
#include "engine/core/transform.hpp"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/game_object.hpp"

namespace engine {
namespace {

// One counter serves all transforms, so two changes never share a number and a later change has
// the higher one. It starts at 1, leaving 0 for a pose not yet changed.
uint64_t nextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

// Brings an angle into [0, 360): -90 gives 270 and 725 gives 5.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value a hair below 0 can land on 360 after the add.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    // Round away float noise so that 90 reads 90, not 89.99999.
    const float rounded = std::round(wrapped * 1e4f) / 1e4f;
    // Rounding can climb back to 360, as 359.99997 does; that becomes 0.
    return rounded >= 360.0f ? 0.0f : rounded;
}

}  // namespace

glm::quat quatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The angles go in as y, x, z, the order the matrices are multiplied; eulerFromQuat must read
    // them back in the same order.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

// The pitch read back lies within 90 degrees of level, so the numbers can differ from those set:
// (120, 0, 0) comes back as (60, 180, 180), which is the same rotation.
glm::vec3 eulerFromQuat(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

void Transform::touch() {
    localVersion_ = nextVersion();
    if (owner_->physicsBelow_) owner_->markMoved();  // its colliders and those below follow
}

uint64_t Transform::version() const { return owner_->chainVersion(); }

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(glm::quat q) {
    // Kept at unit length because the matrix conversion and vector rotation assume it.
    localRotation_ = glm::normalize(q);
    touch();
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Kept until this pose or an ancestor's changes, or anything is reparented anywhere.
    const uint64_t version = this->version();
    const uint64_t hierarchy = GameObject::hierarchyVersion();
    if (version == worldAtVersion_ && hierarchy == worldAtHierarchy_) return world_;
    // Read from right to left: scale, then rotate, then move. The parent's matrix goes on the
    // left, so it applies last.
    world_ = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(glm::mat4(1.0f), localScale_);
    // The recursion fills the ancestors' caches too, so a sibling asked next stops at the parent.
    if (auto* p = parent()) world_ = p->localToWorldMatrix() * world_;
    worldAtVersion_ = version;
    worldAtHierarchy_ = hierarchy;
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    if (auto* p = parent())
        return glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
    return localPosition_;
}

// Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
// (2, 0, 0). The parent's matrix must be invertible, so no scale above may be 0.
void Transform::setPosition(glm::vec3 p) {
    if (auto* parent = this->parent())
        localPosition_ = glm::vec3(parent->worldToLocalMatrix() * glm::vec4(p, 1.0f));
    else
        localPosition_ = p;
    touch();
}

// Multiplies rotations alone rather than taking them from the matrix, so scale cannot distort the
// result.
glm::quat Transform::rotation() const {
    if (auto* p = parent()) return glm::normalize(p->rotation() * localRotation_);
    return localRotation_;
}

void Transform::setRotation(glm::quat q) {
    q = glm::normalize(q);
    if (auto* p = parent())
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * q);
    else
        localRotation_ = q;
    touch();
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }

void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    if (auto* p = parent()) return p->lossyScale() * localScale_;
    return localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 dir = target - position();
    // A target closer than 1e-6 units gives no usable direction to normalise, so the rotation
    // stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH points +z at the target, matching forward().
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Transform* Transform::parent() const {
    auto* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    owner_->setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

// The index must name an existing child: a reference cannot stand for none, as the pointer from
// find can.
Transform& Transform::child(int index) const { return owner_->child(index)->transform(); }

Transform* Transform::find(std::string_view path) const {
    auto* found = owner_->find(path);
    return found ? &found->transform() : nullptr;
}

}  // namespace engine
