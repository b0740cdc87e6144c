/*
 * Shows instruction panels one at a time: a confirmation hides the current panel and starts a
 * timed routine that shows the next, while nextMsg and x reject confirmations out of turn.
 */
#include "game/ui/game_tutorial.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void GameTutorial::start() {
    if (MsgPanel) MsgPanel->setActive(true);
    show(0, true);
    nextMsg = true;
    x += 1;
}

void GameTutorial::ShowInstruction(int count) {
    if (!nextMsg || count != x) return;
    x = count + 1;
    world().time().timeScale = 1.0f;  // a panel may have paused the race
    if (MsgPanel) MsgPanel->setActive(false);
    show(count - 1, false);
    nextMsg = false;
    startRoutine(nextMessage(count));
}

engine::Routine GameTutorial::nextMessage(int count) {
    co_await engine::WaitForSeconds{3.0f};
    // With 3 panels, confirming panel 3 ends here and nextMsg stays false, so later confirmations
    // do nothing.
    if (count == static_cast<int>(Instruction.size())) co_return;
    if (MsgPanel) MsgPanel->setActive(true);
    show(count, true);
    nextMsg = true;
}

void GameTutorial::show(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(Instruction.size())) return;
    if (engine::GameObject* panel = Instruction[static_cast<size_t>(index)])
        panel->setActive(visible);
}

}  // namespace game
