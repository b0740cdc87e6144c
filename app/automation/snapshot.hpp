#pragma once
// A snapshot of the running game for the automation report.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"

namespace app {

using Report = nlohmann::ordered_json;

// label, frame, scene, timeScale, GameManager, SaveData, texts, active, events, log, runners.
Report takeSnapshot(engine::World& world, const std::string& label, const std::vector<std::string>& log,
                    const std::map<engine::GameObject*, int>& deaths, const Report& events);

Report sessionRecord();  // every field of GameManager

}  // namespace app
