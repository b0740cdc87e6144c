#include "game/race/play_selection_animations.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/state/animations.hpp"

namespace game {

void PlaySelectionAnimations::awake() {
    playerAnimator = gameObject().getComponent<engine::Animator>();
}

void PlaySelectionAnimations::update() {
    if (playTime >= timeMargin) {
        // The frame of the pose adds no time, so poses come timeMargin plus one frame apart.
        playTime = 0.0f;
        if (playerAnimator) playerAnimator->play(Animations::victoryAnim3);
    } else {
        playTime += world().time().deltaTime;
    }
}

}  // namespace game
