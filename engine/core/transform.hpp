#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
//
// Axes follow the usual game-engine convention: +x right, +y up, +z forward. Euler angles are
// degrees, applied z first, then x, then y (roll, pitch, yaw), and read back in [0, 360).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    // --- local pose ---
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q);
    glm::vec3 localEulerAngles() const;  // degrees in [0, 360)
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);

    // --- world pose ---
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;  // degrees in [0, 360)
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;  // world scale, ignoring skew
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 forward() const;                                     // world +z of this object
    glm::vec3 up() const;                                          // world +y of this object
    glm::vec3 right() const;                                       // world +x of this object
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});  // +z towards target
    void translate(glm::vec3 worldOffset) { setPosition(position() + worldOffset); }

    // --- hierarchy (delegates to the object) ---
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& child(int index) const;
    Transform* find(std::string_view path) const;  // "A/B/C" below this transform
    GameObject& gameObject() const { return *owner_; }

    // Change counter: bumps whenever this pose or an ancestor's changes (physics syncs on it).
    uint64_t version() const;
    uint64_t localVersion() const { return localVersion_; }  // this pose alone

private:
    friend class GameObject;
    void touch();

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t localVersion_ = 0;
    // The world matrix as last worked out, and the versions it was worked out at.
    mutable glm::mat4 world_{1.0f};
    mutable uint64_t worldAtVersion_ = 0;
    mutable uint64_t worldAtHierarchy_ = ~uint64_t{0};
};

// Euler helpers with the transform's convention.
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat q);  // degrees in [0, 360)

}  // namespace engine
