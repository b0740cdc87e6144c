#pragma once

namespace game {

void registerLevelSelectionTypes();  // the level selection's controller and holders for scene files

}  // namespace game
