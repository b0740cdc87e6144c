#pragma once
// Runs a race on a track scene that has no level controller: the first tap starts it, a dead
// runner comes back at its save point 2 s of real time later, the finish is written to the log.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/race/race_controller.hpp"

namespace engine {
class Slider;
class Texture;
}  // namespace engine

namespace game {

class RaceStandIn : public engine::Component, public RaceController {
public:
    void start() override;   // route points, progress bars, runners
    void update() override;  // the first tap starts the race

    void PlayerAction(const std::string& _ActionType, glm::vec4 _Color) override;
    void ReSpawnPlayer(engine::GameObject* _RagDoll, engine::GameObject* _Player) override;
    void CheckLevelStatus() override;

    std::vector<engine::GameObject*> runners;                   // every runner of the race
    std::vector<std::shared_ptr<engine::Texture>> runnerSkins;  // the skin of each runner, in order
    engine::GameObject* distancePoints = nullptr;  // its children are the route points, in order
    engine::Slider* playerSlider = nullptr;        // progress bars
    engine::Slider* leftAISlider = nullptr;
    engine::Slider* rightAISlider = nullptr;

    std::vector<glm::vec3> disPos;  // the route points
    float totalDistance = 0.0f;     // route length less 0.2
    std::string lastGrade;          // the last grade shown
    int respawns = 0;               // deaths brought back so far
    int playerRank = 0;             // where the human runner finished, 0 until it has

private:
    engine::Routine respawnAfter(engine::GameObject* ragDoll, engine::GameObject* runner);
};

}  // namespace game
