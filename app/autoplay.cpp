/*
 * Holds the wanted bot mode and applies it to the world's game controllers and runners. A change
 * of mode and a scene load both go through apply(), so a mode set once also reaches the runners of
 * later scenes. Components are added when first needed, then only switched on or off.
 */
#include "app/autoplay.hpp"

#include "app/instruction_skipper.hpp"
#include "game/level/obstacle_hints.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/player_manager.hpp"

namespace app {

Autoplay::Autoplay(engine::World& world, engine::SceneManager& scenes)
    : world_(world), scenes_(scenes) {
    listener_ = scenes_.onSceneLoaded([this](const std::string&) { apply(); });
}

// The listener captures this, so it must not outlive the object; scenes_ has to live longer than
// both.
Autoplay::~Autoplay() { scenes_.removeListener(listener_); }

void Autoplay::set(std::optional<game::RaceBot::Mode> mode) {
    mode_ = mode;
    apply();
}

bool Autoplay::set(const std::string& mode) {
    if (mode == "off") {
        set(std::nullopt);
        return true;
    }
    // An unknown word returns before set() is reached, so the current mode stays in force.
    game::RaceBot::Mode parsed;
    if (!game::RaceBot::parseMode(mode, parsed)) return false;
    set(parsed);
    return true;
}

void Autoplay::apply() {
    // The bot cannot read: it goes past a level's instruction at once.
    for (auto* controller : world_.findObjectsOfType<game::Zorv_GameController>(true)) {
        auto* skipper = controller->gameObject().getComponent<InstructionSkipper>();
        if (mode_ && !skipper) controller->gameObject().addComponent<InstructionSkipper>();
        if (skipper) skipper->setEnabled(mode_.has_value());
        // Nor does it need the hints: their slow-down would change the times it measures.
        if (auto* hints = controller->gameObject().getComponent<game::ObstacleHints>())
            hints->setEnabled(!mode_.has_value());
    }
    for (auto* runner : world_.findObjectsOfType<game::PlayerManager>(true)) {
        auto* bot = runner->gameObject().getComponent<game::RaceBot>();
        // With no mode, a runner that has no bot is not given one.
        if (!mode_) {
            if (bot) bot->setEnabled(false);
            continue;
        }
        if (!bot) bot = &runner->gameObject().addComponent<game::RaceBot>();
        // Written on each pass, so a bot from an earlier mode has the new one before it is
        // enabled.
        bot->mode = *mode_;
        bot->setEnabled(true);
    }
}

}  // namespace app
