#include "engine/physics/physics_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace engine {

void registerPhysicsTypes() {
    auto& r = TypeRegistry::instance();
    r.component<BoxCollider>("BoxCollider")
        .field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
    r.component<SphereCollider>("SphereCollider")
        .field("isTrigger", &SphereCollider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
    r.component<CapsuleCollider>("CapsuleCollider")
        .field("isTrigger", &CapsuleCollider::isTrigger)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
    r.component<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .field("freezeRotationX", &RigidBody::freezeRotationX)
        .field("freezeRotationY", &RigidBody::freezeRotationY)
        .field("freezeRotationZ", &RigidBody::freezeRotationZ)
        .field("drag", &RigidBody::drag)
        .field("friction", &RigidBody::friction);
}

}  // namespace engine
