#pragma once
// Holds its object's rigid body to another one at a point, as a shoulder or a knee does: a
// cone-twist joint lets the part swing within a cone about its axis and twist a little about it;
// a hinge turns it about its axis between two angles. Both bodies must be rigid bodies of the
// same world; the joint acts while it and both bodies are enabled, and is measured from the pose
// the parts stand in when the joint is created (the template's pose).
//
//   { "type": "Joint", "kind": "Hinge", "connectedBody": { "ref": "UpperLegL" },
//     "axis": [1, 0, 0], "lowerLimit": 0, "upperLimit": 140 }
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/component.hpp"

class btTypedConstraint;

namespace engine {

class GameObject;
class PhysicsWorld;
class RigidBody;

class Joint : public Component {
public:
    enum class Kind { ConeTwist, Hinge };

    Joint();
    Joint(const Joint& other);  // same settings, not in any world
    ~Joint() override;

    // --- lifecycle ---
    void awake() override;      // measures the rest pose between the two parts
    void onEnable() override;   // acts from the next physics step
    void onDisable() override;  // lets the parts go

    // --- state ---
    bool acting() const { return constraint_ != nullptr; }  // held in the physics world now
    // How far the part stands from its rest pose against the connected part, in degrees:
    // the swing of the axis and the twist about it (a hinge's bend is its twist).
    glm::vec2 swingAndTwist() const;

    // --- fields, as scene files name them ---
    Kind kind = Kind::ConeTwist;
    GameObject* connectedBody = nullptr;  // the part it hangs from; carries a RigidBody
    glm::vec3 anchor{0.0f};               // the joint's point, in this object's own frame
    glm::vec3 axis{0.0f, -1.0f, 0.0f};    // the limb's axis (cone twist) or the hinge axis
    float swingLimit = 45.0f;             // cone-twist: degrees the axis may swing
    float twistLimit = 20.0f;             // cone-twist: degrees of twist either way
    float lowerLimit = -90.0f;            // hinge: least angle, degrees
    float upperLimit = 0.0f;              // hinge: greatest angle, degrees

private:
    friend class PhysicsWorld;
    RigidBody* ownBody() const;
    RigidBody* otherBody() const;

    PhysicsWorld* physics_ = nullptr;  // registered with
    std::unique_ptr<btTypedConstraint> constraint_;
    bool measured_ = false;
    glm::quat restRelative_{1.0f, 0.0f, 0.0f, 0.0f};  // own rotation in the connected part's frame
    glm::vec3 connectedAnchor_{0.0f};                 // the anchor in the connected part's frame
};

}  // namespace engine
