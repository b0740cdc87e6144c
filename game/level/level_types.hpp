#pragma once

namespace game {

void registerLevelTypes();  // the gameplay controller and its holders for scene files

}  // namespace game
