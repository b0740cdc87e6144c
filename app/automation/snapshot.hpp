#pragma once
// A snapshot of the running game for the automation report.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace app {

using Report = nlohmann::ordered_json;

// label, frame, scene, timeScale, GameManager, SaveData, texts, active, pictures, transforms,
// events, log, runners. "transforms" holds, by path, every active object's local "position",
// "euler" (degrees) and "scale", so moving, spinning and popping widgets can be checked.
Report takeSnapshot(engine::World& world, const std::string& label,
                    const std::vector<std::string>& log,
                    const std::map<engine::GameObject*, int>& deaths, const Report& events);

Report sessionRecord();  // every field of GameManager

}  // namespace app
