// A scene load that fails behind any of the shipped loading panels: the panel closes, the error
// is in the log, and the player is back on the panel they came from, free to try again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/state/zorv_save_load.hpp"
#include "menus_world.hpp"

namespace {

using menustest::MenusWorld;

class FailedLoad : public ::testing::Test {
public:  // the cases below reach in
    void open(const char* scene) {
        SaveData::Instance().ProfileCreated = true;
        SaveData::Instance().LevelsUnlocked = 2;
        Zorv_SaveLoad::SaveProgress();
        ASSERT_TRUE(w.scenes().loadScene(scene));
        w.frames(3);
    }
    void click(const std::string& path) {
        engine::GameObject* o = w.world().find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->click();
    }
    bool active(const std::string& path) {
        engine::GameObject* o = w.world().find(path);
        return o && o->activeInHierarchy();
    }

    MenusWorld w;
};

TEST_F(FailedLoad, EachLoadingPanelClosesAndGivesBackThePanelThePlayerCameFrom) {
    struct Case {
        const char* name;
        const char* scene;                       // opened first
        std::function<void(FailedLoad&)> leave;  // reaches the panel and starts the load
        const char* target;                      // the scene that fails to load
        const char* loadingPanel;
        const char* cameFrom;  // shown again after the failure
        bool withoutSceneManager = false;
    };
    const Case cases[] = {
        {"race, pause panel, MENU", "MyGamePlay",
         [](FailedLoad& t) {
             t.w.world().findObjectOfType<game::Zorv_GameController>()->PauseGame();
             t.click("Canvas/PausePanel/MenuButton");
         },
         "MyMainMenu", "Canvas/LoadingPanel", "Canvas/PausePanel"},
        {"race, results, NEXT", "MyGamePlay",
         [](FailedLoad& t) {
             t.w.world().find("Canvas/LevelCompletePanel")->setActive(true);
             t.click("Canvas/LevelCompletePanel/NextButton");
         },
         "MyGamePlay", "Canvas/LoadingPanel", "Canvas/LevelCompletePanel"},
        {"character selection, NEXT", "MyMainMenu",
         [](FailedLoad& t) {
             t.click("Canvas/MenuPanel/PlayButton");
             t.w.frames(2);
             t.click("Canvas/CharacterPanel/NextButton");
         },
         "MyLevelSelection", "Canvas/CharacterPanel/LoadingPanel", "Canvas/CharacterPanel"},
        {"character selection without a scene manager", "MyMainMenu",
         [](FailedLoad& t) {
             t.click("Canvas/MenuPanel/PlayButton");
             t.w.frames(2);
             t.click("Canvas/CharacterPanel/NextButton");
         },
         "MyLevelSelection", "Canvas/CharacterPanel/LoadingPanel", "Canvas/CharacterPanel", true},
        {"level selection, PLAY", "MyLevelSelection",
         [](FailedLoad& t) { t.click("Canvas/NormalLevelPanel/PlayButton"); }, "MyGamePlay",
         "Canvas/LoadingPanel", "Canvas/NormalLevelPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.launch();
        open(c.scene);
        const std::string registered = w.scenes().pathOf(c.target);
        w.scenes().registerScene(c.target, "scenes/missing.json");
        const int level = GameManager::Instance().selectedLevel;
        engine::LogCapture log;
        {
            // A second manager that goes again leaves none running.
            std::optional<engine::SceneManager> gone;
            if (c.withoutSceneManager) {
                gone.emplace(w.world());
                gone.reset();
            }
            c.leave(*this);
            w.seconds(1.5f);  // the race waits a second before it loads
        }
        EXPECT_EQ(w.scene(), c.scene);
        EXPECT_FALSE(active(c.loadingPanel));
        EXPECT_TRUE(active(c.cameFrom));
        EXPECT_GE(log.count(engine::LogLevel::Error), 1);
        EXPECT_EQ(GameManager::Instance().selectedLevel, level)
            << "a failed NEXT moved the level on";

        // With the scene back in the registry the same control loads it.
        w.scenes().registerScene(c.target, registered);
        if (c.withoutSceneManager) continue;  // the runtime's own manager is not current again
        c.leave(*this);
        w.seconds(4.0f);
        EXPECT_EQ(w.scene(), c.target);
    }
}

}  // namespace
