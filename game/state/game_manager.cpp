/*
 * A function-local static holds the session record, so construction waits for the first call.
 */
#include "game/state/game_manager.hpp"

GameManager& GameManager::Instance() {
    static GameManager record;
    return record;
}
