#pragma once
// What a runner asks of the level's controller. The gameplay controller implements it; the
// runner finds it by type and works on without one.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class RaceController {
public:
    virtual ~RaceController() = default;
    virtual void PlayerAction(const std::string& _ActionType,
                              glm::vec4 _Color) = 0;  // a graded action
    virtual void ReSpawnPlayer(engine::GameObject* _RagDoll,
                               engine::GameObject* _Player) = 0;  // a death
    virtual void CheckLevelStatus() = 0;                          // the human runner finished
};

}  // namespace game
