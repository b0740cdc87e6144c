#pragma once
// The save points of a level's track as validate-levels sees them in the gameplay scene: each
// deadly obstacle (a bar or net to run into, a drop to fall into) needs a save point between
// it and the obstacle before, or a fall there sends the runner back past one already cleared.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// A line per obstacle at fault, naming the level (counted from 1) and the section.
std::vector<std::string> savePointProblems(const engine::GameObject& level, int number);

}  // namespace app
