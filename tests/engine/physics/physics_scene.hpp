#pragma once
// Smallest scenes for the physics tests: a world with physics, boxes, balls, runners and a log of
// the physics events each object receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace physics_test {

using engine::GameObject;

// Writes "Tag enter Other", "Tag exit Other" or "Tag contact Other" for each event it receives.
class EventLog : public engine::Component {
public:
    EventLog(std::vector<std::string>& out, std::string tag) : out_(&out), tag_(std::move(tag)) {}
    void onTriggerEnter(engine::Collider& other) override { add("enter", other); }
    void onTriggerExit(engine::Collider& other) override { add("exit", other); }
    void onCollisionEnter(const engine::Collision& c) override {
        add("contact", *c.collider);
        lastCollision = c;
    }

    engine::Collider* lastOther = nullptr;  // the other collider of the latest event
    engine::Collision lastCollision;        // the latest contact

private:
    void add(const char* what, engine::Collider& other) {
        lastOther = &other;
        out_->push_back(tag_ + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>* out_;
    std::string tag_;
};

// Moves its object, or sets its body's velocity, in every fixed step, as a game script would.
class Mover : public engine::Component {
public:
    explicit Mover(glm::vec3 perStep, bool asVelocity = false)
        : perStep_(perStep), asVelocity_(asVelocity) {}
    void fixedUpdate() override {
        if (asVelocity_)
            gameObject().getComponent<engine::RigidBody>()->setVelocity(perStep_);
        else
            transform().translate(perStep_);
    }

private:
    glm::vec3 perStep_;
    bool asVelocity_;
};

// A world with physics and builders for the usual objects; one per test or per table case.
struct PhysicsScene {
    PhysicsScene() { world.addSystem(&physics); }

    GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size,
                    bool trigger = false) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.setSize(size);
        c.setIsTrigger(trigger);
        return o;
    }
    // A dynamic sphere.
    GameObject& ball(const std::string& name, glm::vec3 position, float radius = 0.5f,
                     bool gravity = true) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::SphereCollider>().setRadius(radius);
        o.addComponent<engine::RigidBody>().useGravity = gravity;
        return o;
    }
    // A capsule body shaped and locked like the game's runners, floating unless told to fall.
    GameObject& runner(const std::string& name, glm::vec3 position, bool gravity = false) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::CapsuleCollider>();
        auto& rb = o.addComponent<engine::RigidBody>();
        rb.useGravity = gravity;
        rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
        return o;
    }
    EventLog& logOn(GameObject& o, std::string tag = {}) {
        return o.addComponent<EventLog>(events, tag.empty() ? o.name() : tag);
    }
    static engine::RigidBody& body(GameObject& o) { return *o.getComponent<engine::RigidBody>(); }

    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) world.frame(dt);
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }
    int countContaining(const std::string& fragment) const {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(),
            [&](const std::string& e) { return e.find(fragment) != std::string::npos; }));
    }

    engine::World world;
    engine::PhysicsWorld physics;  // torn down before the world: colliders must survive that
    std::vector<std::string> events;
};

}  // namespace physics_test
