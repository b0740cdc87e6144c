#pragma once
// Keeps a runner's capsule as tall as its body: a runner low in a slide or a crawl passes under
// a bar or a net that a standing runner, or one that went low too late, runs into.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class CapsuleCollider;
class GameObject;
}  // namespace engine

namespace game {

class BodyFittedCapsule : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;       // the capsule's height as authored is the standing height
    void lateUpdate() override;  // after the animator has posed the body

    // --- fields ---
    std::string head = "Body/Hips/Torso/Head";  // the bone whose crown is the body's top
    float crown = 0.28f;                        // from that bone's joint to the top of the head
    float step = 0.05f;  // heights go by this much, so a run's bob rebuilds nothing

private:
    engine::CapsuleCollider* capsule_ = nullptr;
    engine::GameObject* head_ = nullptr;
    float standing_ = 0.0f;
};

}  // namespace game
