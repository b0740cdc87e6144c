#pragma once

namespace game {

// The tweened UI animation and the small scene behaviours, for scene files.
void registerUiBehaviourTypes();

}  // namespace game
