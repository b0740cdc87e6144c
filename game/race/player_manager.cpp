/*
 * Turns the pointer into the state the inherited runner code works from: a press performs an armed
 * move, a hold clears isRunning. Each frame handles input before the inherited ground, position,
 * rotation and distance steps, while gravity and locomotion run in the physics step.
 */
#include "game/race/player_manager.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/state/save_data.hpp"

namespace game {

void PlayerManager::awake() { runnerStartUp(); }

void PlayerManager::afterSaveLoaded() {
    if (characterName && playerType == PlayerType::Player)
        characterName->text = SaveData::Instance().ProfileName;
}

void PlayerManager::afterCarrierCreated() { cam = world().findWithTag("MainCamera"); }

void PlayerManager::update() {
    if (playerCanvas && cam) {
        engine::Transform& label = playerCanvas->transform();
        const engine::Transform& view = cam->transform();
        // Looks along the camera's view direction, not at the camera, so the label stays parallel
        // to the screen.
        label.lookAt(label.position() + view.forward(), view.up());
    }
    // A stopped clock (pause, instruction) takes no taps: one on the pause panel must not use
    // the armed move or stop the runner.
    if (world().time().timeScale > 0.0f) {
        // Unless isExit is set, the press frame leaves isRunning alone; braking starts on the next
        // held frame.
        if (engine::Input::worldPointerDown() && !isExit) {
            if (playerAction != PlayerActions::None) {
                inAction = true;
                PerformAction();
            }
        } else if (engine::Input::worldPointerHeld() && !inAction) {
            isRunning = false;
        } else {
            isRunning = true;
        }
    }
    CheckGround();
    SetPlayerPosition();
    SetPlayerRotation();
    CheckDistance();
}

void PlayerManager::fixedUpdate() {
    ApplyGravity();
    LocoMotions();
}

}  // namespace game
