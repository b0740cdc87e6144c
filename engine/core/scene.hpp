#pragma once
// A scene: a named list of root objects. It runs once the world switches to it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

class World;

class Scene {
public:
    explicit Scene(std::string name = "Untitled") : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);  // new active object
    void adopt(std::unique_ptr<GameObject> object);  // add as a root object; wakes it if running
    std::unique_ptr<GameObject> takeRoot(GameObject& root);  // remove a root object, no hooks
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find(std::string_view path) const;  // "Root/Child" from the roots

    bool isRunning() const { return world_ != nullptr; }  // the world runs its hooks
    World* world() const { return world_; }

private:
    friend class GameObject;
    friend class World;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    World* world_ = nullptr;
};

}  // namespace engine
