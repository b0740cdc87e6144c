#pragma once
// A solid contact as one of the two objects sees it.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    glm::vec3 point{0.0f};             // world point between the two surfaces
    glm::vec3 normal{0.0f};            // unit world normal, from the other object towards this one
    glm::vec3 relativeVelocity{0.0f};  // other's velocity minus this one's, just before the step
};

}  // namespace engine
