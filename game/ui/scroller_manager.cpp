/*
 * Records a world position in start() and reapplies it in onEnable(), skipping a zero position.
 */
#include "game/ui/scroller_manager.hpp"

#include "engine/core/transform.hpp"

namespace game {

void ScrollerManager::start() { initialPosition = transform().position(); }

void ScrollerManager::onEnable() {
    if (initialPosition != glm::vec3(0.0f)) transform().setPosition(initialPosition);
}

}  // namespace game
