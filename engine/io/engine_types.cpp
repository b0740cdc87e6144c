#include "engine/io/engine_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/io/material_field.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

void registerEngineTypes() {
    auto& r = TypeRegistry::instance();
    r.component<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("drivesParts", &Animator::drivesParts);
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
