#pragma once

namespace game {

void registerGameTypes();  // every game component, record and enumeration for scene files

}  // namespace game
