#pragma once
// A game process as a new player starts it, for tests: the data folder in a temp folder, the
// shipped assets, quiet console, and the session and save records back to their first values.
// Undone (folder and console) when it goes.
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "support/temp_folder.hpp"

class FreshGame {
public:
    explicit FreshGame(const TempFolder& data) {
        engine::log::setConsole(false);
        engine::DataFolder::setOverride(data.path());
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
    }
    ~FreshGame() {
        engine::DataFolder::setOverride({});
        engine::log::setConsole(true);
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;
};
