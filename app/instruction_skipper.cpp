/*
 * On each update, starts play through the controller on the same object if its instruction panel
 * is active; without either it does nothing.
 */
#include "app/instruction_skipper.hpp"

#include "engine/core/game_object.hpp"
#include "game/level/zorv_game_controller.hpp"

namespace app {

void InstructionSkipper::update() {
    auto* controller = gameObject().getComponent<game::Zorv_GameController>();
    if (!controller) return;
    engine::GameObject* panel = controller->gameplay_UI.instructionPanel;
    if (panel && panel->activeSelf()) controller->StartPlaying();
}

}  // namespace app
