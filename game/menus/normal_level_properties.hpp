#pragma once
// One normal level of the level grid, set in the scene. Its place in the list is the level's
// zero-based index, the value handed to the race.
namespace engine {
class Button;
}

namespace game {

struct NormalLevelProperties {
    engine::Button* gamelLevel = nullptr;  // the level's button; its first child shows the number
};

}  // namespace game
