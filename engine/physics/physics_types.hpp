#pragma once
// Registers the physics components (colliders, rigid body) under the names scene files use.

namespace engine {

void registerPhysicsTypes();  // safe to call more than once

}  // namespace engine
