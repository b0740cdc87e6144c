#pragma once

namespace game {

void registerRaceTypes();  // the race's components, records and enumerations for scene files

}  // namespace game
