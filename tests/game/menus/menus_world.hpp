#pragma once
// A headless game process over a temp data folder and the shipped assets, which can be closed
// and launched again on the same folder; links are recorded instead of opened.
#include <memory>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/url_opener.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "support/temp_folder.hpp"

namespace menustest {

class MenusWorld {
public:
    MenusWorld() {
        engine::log::setConsole(false);
        engine::DataFolder::setOverride(data.path());
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        launch();
    }
    ~MenusWorld() {
        runtime.reset();
        engine::setUrlOpener(nullptr);
        engine::Preferences::instance().setFolder({});
        engine::DataFolder::setOverride({});
        engine::log::setConsole(true);
    }

    // Ends the process and starts a new one: only what reached the data folder is left.
    void launch() {
        runtime.reset();
        engine::Preferences::instance().setFolder({});  // read again from the data folder
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
        runtime = std::make_unique<app::Runtime>(true);
        runtime->scenes.loadRegistry();
    }

    engine::World& world() { return runtime->world; }
    engine::SceneManager& scenes() { return runtime->scenes; }
    const std::string& scene() { return runtime->scenes.activeSceneName(); }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) runtime->world.frame(dt);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A one-object scene registered under `name`, standing in for a scene built elsewhere.
    void standIn(const std::string& name) {
        files.write(name + ".json", R"({ "objects": [ { "name": "StandIn" } ] })");
        scenes().registerScene(name, (files / (name + ".json")).string());
    }

    TempFolder data;   // the game's data folder
    TempFolder files;  // stand-in scene files
    std::unique_ptr<app::Runtime> runtime;
    std::vector<std::string> opened;
};

}  // namespace menustest
