#include "game/ui/bg_sound_controller.hpp"

#include "engine/core/world.hpp"

namespace game {

BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::awake() {
    if (instance && instance != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
