#pragma once
// The race bot on the human runner of whatever scene runs: --autoplay and the script's bot step.
#include <optional>
#include <string>

#include "engine/core/world.hpp"
#include "engine/io/scene_manager.hpp"
#include "game/race/race_bot.hpp"

namespace app {

class Autoplay {
public:
    Autoplay(engine::World& world, engine::SceneManager& scenes);
    ~Autoplay();

    void set(std::optional<game::RaceBot::Mode> mode);  // none: the player plays
    bool set(const std::string& mode);  // "perfect", ..., or "off"; false if unknown
    void apply();                       // puts the bot on the runner of this scene

private:
    engine::World& world_;
    engine::SceneManager& scenes_;
    std::optional<game::RaceBot::Mode> mode_;
    int listener_ = 0;
};

}  // namespace app
