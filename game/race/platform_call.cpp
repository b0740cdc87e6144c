#include "game/race/platform_call.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/race/moving_platform.hpp"
#include "game/state/tags.hpp"

namespace game {

void PlatformCall::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& runner = other.gameObject();
    if (!runner.compareTag(Tags::playerTag) && !runner.compareTag(Tags::aITag)) return;
    if (std::find(inside_.begin(), inside_.end(), &runner) == inside_.end())
        inside_.push_back(&runner);
}

void PlatformCall::onTriggerExit(engine::Collider& other) {
    std::erase(inside_, &other.gameObject());
}

void PlatformCall::fixedUpdate() {
    // A runner that died in here leaves without an exit: it is gone when its object is off.
    std::erase_if(inside_, [](engine::GameObject* runner) { return !runner->activeInHierarchy(); });
    if (platform && !inside_.empty()) platform->call();
}

}  // namespace game
