#pragma once
// The shown character's name and its three stat bars.
namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct PlayerStats {
    engine::Text* playerName = nullptr;   // the shown character's name
    engine::Image* healthFill = nullptr;  // health / 100 as the fill amount
    engine::Image* damageFill = nullptr;  // damage / 100
    engine::Image* rangeFill = nullptr;   // range / 100
};

}  // namespace game
