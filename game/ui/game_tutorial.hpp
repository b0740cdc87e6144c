#pragma once
// A step-by-step tutorial: each instruction panel waits for its confirmation, and the next one
// appears 3 s of game time later.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class GameTutorial : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;  // shows the panel and the first instruction

    // --- operations ---
    void ShowInstruction(int count);  // the confirm control of panel `count` (1 for the first)

    // --- fields ---
    std::vector<engine::GameObject*> Instruction;  // the instruction panels, in order
    engine::GameObject* MsgPanel = nullptr;        // the panel behind the instructions
    bool nextMsg = false;                          // an instruction is on screen and waits
    int x = 0;                                     // the step the player must confirm next

private:
    engine::Routine nextMessage(int count);
    void show(int index, bool visible);  // an instruction panel, if there is one
};

}  // namespace game
