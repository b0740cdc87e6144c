#pragma once
// Scenes by name: the registry of scene files, loading at once or in the background.
//
// assets/scenes/scenes.json:  { "scenes": { "TestTrack": "scenes/test_track.json", ... } }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"

namespace engine {

// A background load in progress; the loading screen reads it each frame.
struct SceneLoad {
    std::string scene;      // name being loaded
    float progress = 0.0f;  // 0 to 1, by objects built
    bool isDone = false;    // the scene is built and switched in
    std::string error;      // set when the load failed
};

class SceneManager : public FrameSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    static SceneManager* current();  // the manager of the running world, if any

    // --- registry ---
    bool loadRegistry(const std::string& assetPath = "scenes/scenes.json");  // false: error logged
    void registerScene(std::string name, std::string path);
    bool isRegistered(std::string_view name) const;
    std::vector<std::string> sceneNames() const;  // in registry order
    std::string pathOf(std::string_view name) const;

    // --- loading ---
    bool loadScene(std::string_view nameOrPath);  // builds now, switches at the frame's end
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);  // builds over several frames
    const std::string& activeSceneName() const { return world_.scene().name(); }
    void setObjectsPerFrame(int count) { objectsPerFrame_ = count; }

    // Called after every scene switch with the new scene's name.
    int onSceneLoaded(std::function<void(const std::string&)> listener);
    void removeListener(int id);

    // --- frame hooks ---
    void beginFrame() override;
    void sceneSwitched() override;
    void endFrame() override;  // gives a switch's freed memory back to the system

private:
    std::string resolve(std::string_view nameOrPath) const;

    World& world_;
    std::vector<std::pair<std::string, std::string>> scenes_;
    std::unique_ptr<SceneBuilder> builder_;
    std::shared_ptr<SceneLoad> load_;
    std::shared_ptr<SceneLoad> switching_;
    int objectsPerFrame_ = 150;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListener_ = 1;
    int framesSinceSwitch_ = -1;  // counted up to a settling time; -1: settled
};

}  // namespace engine
