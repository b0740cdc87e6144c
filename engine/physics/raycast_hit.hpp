#pragma once
// What a ray cast met first.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};         // world point where the ray met the surface
    glm::vec3 normal{0.0f};        // unit surface normal there, facing the ray
    float distance = 0.0f;         // from the ray's origin to the point
    Collider* collider = nullptr;  // the collider that was hit
};

}  // namespace engine
