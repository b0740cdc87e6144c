/*
 * Finds scene files by name or path and hands finished scenes to the World, which does the actual
 * switch. loadScene builds at once; loadSceneAsync opens a SceneBuilder that beginFrame advances
 * by one step a frame. The caller's SceneLoad moves from load_ to switching_ when the scene is
 * requested, and sceneSwitched marks it done. The same hook tells the listeners and starts the
 * frame count by which endFrame times its memory trims.
 */
#include "engine/io/scene_manager.hpp"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"

namespace engine {
namespace {
SceneManager* gCurrent = nullptr;

// Frames a new scene runs before memory is given back a second time: by then its first frames
// have built their driver state (textures, shader variants) and freed the scratch of it.
constexpr int kSettleFrames = 10;

// "scenes/a.json" and "a.json" pass, "TestTrack" does not.
bool looksLikePath(std::string_view s) {
    return s.find('/') != std::string_view::npos || s.ends_with(".json");
}
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
    world_.addSystem(this);
    gCurrent = this;
}

SceneManager::~SceneManager() {
    world_.removeSystem(this);
    // A manager created later may have taken the place already, and must keep it.
    if (gCurrent == this) gCurrent = nullptr;
}

SceneManager* SceneManager::current() { return gCurrent; }

bool SceneManager::loadRegistry(const std::string& assetPath) {
    auto text = Assets::readText(assetPath);
    if (!text) {
        log::error(text.error());
        return false;
    }
    // The ordered variant keeps the members in file order, which sceneNames() then reports.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("scenes") ||
        !json["scenes"].is_object()) {
        log::error(assetPath + ": expected { \"scenes\": { \"Name\": \"scenes/file.json\" } }");
        return false;
    }
    for (auto it = json["scenes"].begin(); it != json["scenes"].end(); ++it) {
        if (!it->is_string()) {
            log::error(assetPath + ": scene '" + it.key() + "': expected the path of its file");
            return false;
        }
        // Entries are registered as they are read, so those before a bad one stay registered when
        // the load returns false.
        registerScene(it.key(), it->get<std::string>());
    }
    return true;
}

// A known name keeps its place in the list and gets the new path.
void SceneManager::registerScene(std::string name, std::string path) {
    for (auto& entry : scenes_)
        if (entry.first == name) {
            entry.second = std::move(path);
            return;
        }
    scenes_.emplace_back(std::move(name), std::move(path));
}

bool SceneManager::isRegistered(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& e) { return e.first == name; });
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> names;
    for (auto& e : scenes_) names.push_back(e.first);
    return names;
}

std::string SceneManager::pathOf(std::string_view name) const {
    for (auto& e : scenes_)
        if (e.first == name) return e.second;
    return {};
}

// The registry comes first, so a registered name wins even if it looks like a path. Empty means
// neither matched.
std::string SceneManager::resolve(std::string_view nameOrPath) const {
    if (auto path = pathOf(nameOrPath); !path.empty()) return path;
    if (looksLikePath(nameOrPath)) return std::string(nameOrPath);
    return {};
}

bool SceneManager::loadScene(std::string_view nameOrPath) {
    const std::string path = resolve(nameOrPath);
    if (path.empty()) {
        log::error("Scene '" + std::string(nameOrPath) + "' is not registered");
        return false;
    }
    // A scene loaded by path keeps the file's stem as its name.
    const std::string name = isRegistered(nameOrPath) ? std::string(nameOrPath)
                                                      : std::filesystem::path(path).stem().string();
    auto scene = loadSceneFile(path, name);
    if (!scene) {
        log::error(scene.error());
        return false;
    }
    // Dropped once the new scene is built, so a background load cannot replace it later; a failed
    // loadScene leaves that load running.
    builder_.reset();
    load_.reset();
    world_.requestScene(std::move(*scene));
    return true;
}

// The result is never null: a failure to start is told by its error text. A new load replaces one
// under way, but just after its file has opened.
std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene = std::string(name);
    const std::string path = resolve(name);
    if (path.empty()) {
        load->error = "Scene '" + std::string(name) + "' is not registered";
        log::error(load->error);
        return load;
    }
    auto builder = SceneBuilder::open(path, std::string(name));
    if (!builder) {
        load->error = builder.error();
        log::error(load->error);
        return load;
    }
    builder_ = std::move(*builder);
    load_ = load;
    return load;
}

void SceneManager::beginFrame() {
    // builder_ and load_ are set and cleared together, so load_ needs no test of its own below.
    if (!builder_) return;
    auto finished = builder_->step(objectsPerFrame_);
    if (!finished) {
        load_->error = finished.error();
        log::error(load_->error);
        builder_.reset();
        load_.reset();
        return;
    }
    load_->progress = builder_->progress();
    if (*finished) {
        load_->progress = 1.0f;
        world_.requestScene(builder_->take());
        builder_.reset();
        // Not done yet: the request is pending until sceneSwitched.
        switching_ = std::move(load_);
    }
}

void SceneManager::sceneSwitched() {
    if (switching_) {
        switching_->isDone = true;
        switching_.reset();
    }
    framesSinceSwitch_ = 0;
    const std::string name = world_.scene().name();
    // Called from a copy, so a listener may add or remove listeners without upsetting the loop.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(name);
}

// After a switch the calls see frame 0, 1, 2 and so on: 0 trims, 1 to 9 return, 10 trims and sets
// the counter to -1, which idles until the next switch. A switch in between starts again at 0.
void SceneManager::endFrame() {
    if (framesSinceSwitch_ < 0) return;
    const int frame = framesSinceSwitch_++;
    if (frame >= kSettleFrames) framesSinceSwitch_ = -1;
    if (frame != 0 && frame != kSettleFrames) return;
#if defined(__GLIBC__)
    // Once when the old scene is gone and every system has let go of what it held for it, and
    // once the new scene has settled in. Without this the freed pages stay with the process,
    // and the menu grows with every race left behind.
    malloc_trim(0);
#endif
}

int SceneManager::onSceneLoaded(std::function<void(const std::string&)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Returns the id just stored, then advances, so ids are not reused.
    return nextListener_++;
}

void SceneManager::removeListener(int id) {
    std::erase_if(listeners_, [id](auto& e) { return e.first == id; });
}

}  // namespace engine
