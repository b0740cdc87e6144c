#pragma once
// The character shown on the selection screen strikes its victory pose every few seconds.
#include "engine/core/component.hpp"

namespace engine {
class Animator;
}

namespace game {

class PlaySelectionAnimations : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;   // takes the animator on its own object
    void update() override;  // counts up to timeMargin, then the pose

    // --- fields ---
    engine::Animator* playerAnimator = nullptr;  // the animator of the shown character
    float timeMargin = 5.0f;                     // seconds between two victory poses
    float playTime = 0.0f;                       // time since the last pose
};

}  // namespace game
