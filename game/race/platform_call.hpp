#pragma once
// Sits on a trigger volume in front of a moving platform that waits for calls: while a runner
// stands in it, the platform is called over, however long the runner waited.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class MovingPlatform;

class PlatformCall : public engine::Component {
public:
    // --- lifecycle ---
    void fixedUpdate() override;  // calls the platform while a runner is inside

    // --- physics events ---
    void onTriggerEnter(engine::Collider& other) override;  // a runner comes
    void onTriggerExit(engine::Collider& other) override;   // it went on, on board or back

    // --- fields ---
    MovingPlatform* platform = nullptr;  // the platform of this lane

private:
    std::vector<engine::GameObject*> inside_;  // runners in the volume
};

}  // namespace game
