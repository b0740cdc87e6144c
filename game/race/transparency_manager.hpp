#pragma once
// Sits on the trigger volume around a tunnel and shows the see-through tunnel while a runner is
// inside, so the camera behind the runner keeps it in view. One flag, not a count of runners.
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class TransparencyManager : public engine::Component {
public:
    // --- physics events ---
    void onTriggerEnter(engine::Collider& other) override;  // a runner walks in: see-through
    void onTriggerExit(engine::Collider& other) override;   // a runner walks out: solid again

    // --- fields ---
    engine::GameObject* defaultTunnel = nullptr;      // the tunnel as normally shown
    engine::GameObject* transparentTunnel = nullptr;  // the see-through version of the same tunnel
    bool isEntered = false;                           // a runner is inside

private:
    void show(bool seeThrough);
};

}  // namespace game
