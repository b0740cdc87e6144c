#pragma once

namespace game {

// The chase camera and the race's presentation components, for scene files.
void registerPresentationTypes();

}  // namespace game
