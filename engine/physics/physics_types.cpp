/*
 * Registers the colliders, the rigid body and the joint with the type registry, under the names
 * scene files use. Collider values go in through setters, while body and joint values are written
 * straight into their members. The joint also carries a check that looks at the finished scene,
 * because it depends on other objects and components.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace engine {

void registerPhysicsTypes() {
    auto& r = TypeRegistry::instance();
    // The setters store the value and call shapeChanged, which does nothing until the collider is
    // in a world. Each collider type lists isTrigger and center itself, as no base type is taken
    // over here.
    r.component<BoxCollider>("BoxCollider")
        .property("isTrigger", &BoxCollider::setIsTrigger)
        .property("center", &BoxCollider::setCenter)
        .property("size", &BoxCollider::setSize);
    r.component<SphereCollider>("SphereCollider")
        .property("isTrigger", &SphereCollider::setIsTrigger)
        .property("center", &SphereCollider::setCenter)
        .property("radius", &SphereCollider::setRadius);
    r.component<CapsuleCollider>("CapsuleCollider")
        .property("isTrigger", &CapsuleCollider::setIsTrigger)
        .property("center", &CapsuleCollider::setCenter)
        .property("radius", &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::setHeight);
    // These are plain member writes: no setter runs when a scene file fills them in.
    r.component<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .field("freezeRotationX", &RigidBody::freezeRotationX)
        .field("freezeRotationY", &RigidBody::freezeRotationY)
        .field("freezeRotationZ", &RigidBody::freezeRotationZ)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("friction", &RigidBody::friction);
    r.enumeration<Joint::Kind>(
        "JointKind", {{"ConeTwist", Joint::Kind::ConeTwist}, {"Hinge", Joint::Kind::Hinge}});
    // Joint has a default and a copy constructor, so the registry can both create and clone it; a
    // clone starts without a measured rest pose.
    r.component<Joint>("Joint")
        .field("kind", &Joint::kind)
        .field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("swingLimit", &Joint::swingLimit)
        .field("twistLimit", &Joint::twistLimit)
        .field("lowerLimit", &Joint::lowerLimit)
        .field("upperLimit", &Joint::upperLimit)
        // A joint without both bodies would hold nothing at the moment it is needed.
        .validate([](Joint& j) -> std::optional<std::pair<std::string, std::string>> {
            // Each failure returns a field name and a message, and the first one found ends the
            // check. No field stands for the joint's own body, so its absence is reported under
            // "kind".
            if (!j.gameObject().getComponent<RigidBody>())
                return std::pair<std::string, std::string>{"kind",
                                                           "the joint's object has no RigidBody"};
            // Has to come before the last test, which dereferences connectedBody.
            if (!j.connectedBody)
                return std::pair<std::string, std::string>{"connectedBody", "no part named"};
            // The last test would not catch this case, since the object's own RigidBody would
            // satisfy it.
            if (j.connectedBody == &j.gameObject())
                return std::pair<std::string, std::string>{"connectedBody",
                                                           "a part cannot hang from itself"};
            if (!j.connectedBody->getComponent<RigidBody>())
                return std::pair<std::string, std::string>{
                    "connectedBody", "'" + j.connectedBody->name() + "' has no RigidBody"};
            return std::nullopt;
        });
}

}  // namespace engine
