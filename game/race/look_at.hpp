#pragma once
// Keeps its object facing a point, upright, every frame.
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class LookAt : public engine::Component {
public:
    // --- lifecycle ---
    void update() override;  // forward axis towards the point, world up as up

    // --- fields ---
    engine::GameObject* lookAtPoint = nullptr;  // the point to face
};

}  // namespace game
