/*
 * Enters the engine's components into the shared type registry, tying text names to member
 * pointers, a setter or enum values. Each component is one chain of calls that starts with its
 * name and lists its members. The emitter and the joint end their chains with a check that looks
 * at a filled-in object and returns either nothing or the name of the offending field with a
 * reason. A member left out of a chain is not known to the registry through this code.
 */
#include "engine/io/engine_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/io/material_field.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"

namespace engine {

// The strings are written separately from the C++ names, so renaming a member in C++ leaves its
// registered name as it was, and a new member needs its own line here.
void registerEngineTypes() {
    // Held by reference, so the entries land in the one shared registry and not in a copy.
    auto& r = TypeRegistry::instance();
    r.component<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("drivesParts", &Animator::drivesParts);
    // The volume goes through setVolume, so whatever the setter does to a value applies here as
    // well; the other members are bound directly.
    r.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::setVolume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
    r.component<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows);
    // Each collider lists isTrigger and center for itself; no chain here builds on another, so a
    // member common to all three has to be added three times.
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
    // Rotation is frozen per axis by three separate flags, and friction is registered on the body,
    // not on the colliders.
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
    using PE = ParticleEmitter;
    // An enumerator added to the C++ type has no text name until it is listed here too.
    r.enumeration<PE::Shape>("EmitterShape", {{"Point", PE::Shape::Point}, {"Sphere", PE::Shape::Sphere}, {"Box", PE::Shape::Box}});
    r.component<PE>("ParticleEmitter")
        .field("shape", &PE::shape)
        .field("shapeSize", &PE::shapeSize)
        .field("rate", &PE::rate)
        .field("burst", &PE::burst)
        .field("maxParticles", &PE::maxParticles)
        .field("lifetime", &PE::lifetime)
        .field("lifetimeSpread", &PE::lifetimeSpread)
        .field("speed", &PE::speed)
        .field("speedSpread", &PE::speedSpread)
        .field("direction", &PE::direction)
        .field("spread", &PE::spread)
        .field("gravity", &PE::gravity)
        .field("startSize", &PE::startSize)
        .field("endSize", &PE::endSize)
        .field("startColor", &PE::startColor)
        .field("endColor", &PE::endColor)
        .field("additive", &PE::additive)
        .field("realTime", &PE::realTime)
        .field("texture", &PE::texture)
        .validate([](PE& e) -> std::optional<std::pair<std::string, std::string>> {
            // Zero is refused as well as negative values. The checks run in order and stop at the
            // first failure, so an emitter with several bad values reports one at a time.
            if (e.lifetime <= 0.0f) return std::pair<std::string, std::string>{"lifetime", "must be above 0"};
            // Both ends are allowed: 1 and 5000 pass, 0 and 5001 do not.
            if (e.maxParticles < 1 || e.maxParticles > 5000)
                return std::pair<std::string, std::string>{"maxParticles", "must be from 1 to 5000"};
            // Zero is valid for either. When both are negative, such as rate -1 and burst -2, the
            // rate is the one named.
            if (e.rate < 0.0f || e.burst < 0)
                return std::pair<std::string, std::string>{e.rate < 0.0f ? "rate" : "burst", "must not be negative"};
            // An empty result means the component is accepted.
            return std::nullopt;
        });
    r.enumeration<Joint::Kind>("JointKind", {{"ConeTwist", Joint::Kind::ConeTwist}, {"Hinge", Joint::Kind::Hinge}});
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
            // The missing body belongs to the joint's own object and not to a field, so the error
            // is put under "kind".
            if (!j.gameObject().getComponent<RigidBody>())
                return std::pair<std::string, std::string>{"kind", "the joint's object has no RigidBody"};
            // Must come before the checks below, which follow this pointer.
            if (!j.connectedBody)
                return std::pair<std::string, std::string>{"connectedBody", "no part named"};
            // Compares addresses, not names, so two different parts with the same name may still
            // be joined.
            if (j.connectedBody == &j.gameObject())
                return std::pair<std::string, std::string>{"connectedBody", "a part cannot hang from itself"};
            // The message names the other part, as in "'Arm' has no RigidBody", because the fault
            // lies in that object and not in the joint's.
            if (!j.connectedBody->getComponent<RigidBody>())
                return std::pair<std::string, std::string>{
                    "connectedBody", "'" + j.connectedBody->name() + "' has no RigidBody"};
            return std::nullopt;
        });
}

}  // namespace engine
