#pragma once
// Marks a ragdoll template; nothing reads it.
#include "engine/core/component.hpp"

namespace game {

class RagDoll : public engine::Component {};

}  // namespace game
