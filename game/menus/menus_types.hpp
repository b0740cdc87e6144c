#pragma once

namespace game {

// The consent dialog and the splash controller with its settings, for scene files.
void registerMenusTypes();

}  // namespace game
