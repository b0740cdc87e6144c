#pragma once
// A track piece that shuttles between two points, pausing at each end; runners ride it.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class MovingPlatform : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;        // the start point is where the scene puts it
    void fixedUpdate() override;  // moves in step with the physics

    // --- operations ---
    void call();  // a runner waits at the near side: come back for it (when it waits for calls)

    // --- fields ---
    glm::vec3 travel{0.0f, 0.0f, 8.0f};  // from the start point to the far end, local to the parent
    float speed = 3.0f;                  // units per second
    float pause = 1.5f;                  // seconds of rest at each end
    // Waits at the far end until called, instead of shuttling on its own: a platform that serves
    // one lane then comes back for its runner whenever that runner arrives, so who rides first
    // does not hang on the moment a free-running platform happened to leave.
    bool waitForCall = false;
    // The stop zone in front of it: on while it is away from its start, so runners wait for it,
    // and off while it rests there, so a runner that comes then runs straight on board.
    engine::GameObject* stopZone = nullptr;

private:
    void showStopZone();

    glm::vec3 start_{0.0f};
    float along_ = 0.0f;  // 0 at the start, 1 at the far end
    float rest_ = 0.0f;   // rest left at the current end
    int direction_ = 1;
    bool called_ = false;  // a runner waits for it
};

}  // namespace game
