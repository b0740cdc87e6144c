/*
 * Trigger events from objects tagged as player or AI flip isEntered, and each flip swaps which of
 * the two tunnel objects is active.
 */
#include "game/race/transparency_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/state/tags.hpp"

namespace game {
namespace {

bool isRunner(const engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    return o.compareTag(Tags::playerTag) || o.compareTag(Tags::aITag);
}

}  // namespace

void TransparencyManager::onTriggerEnter(engine::Collider& other) {
    // Only the first entry switches the tunnel; a second runner's entry finds the flag set and
    // changes nothing.
    if (!isRunner(other) || isEntered) return;
    isEntered = true;
    show(true);
}

void TransparencyManager::onTriggerExit(engine::Collider& other) {
    // The first exit clears the flag, so later exits are ignored until a new entry.
    if (!isRunner(other) || !isEntered) return;
    isEntered = false;
    show(false);
}

void TransparencyManager::show(bool seeThrough) {
    if (defaultTunnel) defaultTunnel->setActive(!seeThrough);
    if (transparentTunnel) transparentTunnel->setActive(seeThrough);
}

}  // namespace game
