#pragma once
// Copies of live objects: the object, its components and children, with references inside the
// copied hierarchy aimed at the copies.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"

namespace engine {

class Scene;

// A copy under the parent (or a root of the original's scene), woken if that scene runs.
GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
// A root copy at a world pose.
GameObject& instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation);

}  // namespace engine
