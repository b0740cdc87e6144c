#pragma once
// A track piece that shuttles between two points, pausing at each end; runners ride it.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace game {

class MovingPlatform : public engine::Component {
public:
    void awake() override;        // the start point is where the scene puts it
    void fixedUpdate() override;  // moves in step with the physics

    glm::vec3 travel{0.0f, 0.0f, 8.0f};  // from the start point to the far end, local to the parent
    float speed = 3.0f;                  // units per second
    float pause = 1.5f;                  // seconds of rest at each end

private:
    glm::vec3 start_{0.0f};
    float along_ = 0.0f;   // 0 at the start, 1 at the far end
    float rest_ = 0.0f;    // rest left at the current end
    int direction_ = 1;
};

}  // namespace game
