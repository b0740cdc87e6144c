#pragma once
// Scene and prefab files: JSON descriptions of objects, their children and components.
//
// Scene file:  { "objects": [ <object>, ... ] }
// Prefab file: <object>
// Object:      { "name": "Player", "tag": "Player", "layer": 8, "active": true,
//                "transform": { "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z] },
//                "components": [ { "type": "BoxCollider", "enabled": true, "size": [1, 1, 1] } ],
//                "children": [ <object>, ... ] }
// Prefab instance: { "prefab": "prefabs/runner.json", "name": ..., "tag": ..., "layer": ...,
//                "active": ..., "transform": ..., "children": [ extra children ],
//                "components": [ extra components ],
//                "overrides": { "PlayerManager": { "moveSpeed": 7.5 },
//                               "Body/Head:MeshRenderer": { "mesh": "sphere" } } }
// Objects nest at most 64 levels (prefab instances counted where they stand), a file's JSON lists
// and objects at most 256, and a scene makes at most 2^20 objects; past that the file is an error.
// Field values: numbers, texts, true/false, lists, nested records as objects, enumerators by
// name, asset paths for resources, references { "ref": "Path/To/Object" } with an optional
// "component": "Type", and click bindings { "target", "component", "call", "arg" }.
// References in a scene file name objects from the scene's roots; inside a prefab file they name
// objects below the prefab's root ("" or "." is the root itself).
// A material field takes an asset path ("materials/ground.json") or a material written in place
// in the same form as a material file, { "name": "Ground_Mat", "color": [r, g, b, a], ... }
// (engine/render/material_field.hpp). Component types and their fields are the type registry's:
// each engine module registers its own (registerPhysicsTypes, registerRenderTypes, …, or
// registerEngineTypes for all of them), the sdk and the game theirs.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/io/load_context.hpp"

namespace engine {

class SceneBuilder {
public:
    // Reads and checks the file; objects are built by step(). A path that is not an asset path
    // (absolute, or starting with ./) is read from the file system as it stands; the prefabs it
    // names are asset paths all the same.
    static tl::expected<std::unique_ptr<SceneBuilder>, std::string> open(const std::string& path,
                                                                         std::string sceneName);
    ~SceneBuilder();

    tl::expected<bool, std::string> step(int objectBudget);  // true once the scene is complete
    float progress() const;                                  // 0 to 1, by objects built
    std::unique_ptr<Scene> take();                           // the finished scene
    int objectCount() const { return total_; }

private:
    SceneBuilder() = default;
    struct Item;
    std::string file_;
    std::shared_ptr<const void> document_;
    std::unique_ptr<Scene> scene_;
    std::vector<Item> pending_;
    LoadContext ctx_;
    int total_ = 0;
    int built_ = 0;
    bool done_ = false;
};

// Forgets every parsed scene and prefab file, so edited files are read again.
void clearSceneFileCache();

// Builds a whole scene file at once.
tl::expected<std::unique_ptr<Scene>, std::string> loadSceneFile(const std::string& path,
                                                                std::string sceneName);

// Builds a prefab file under the parent (or as a root of the scene) and wakes it if the scene runs.
tl::expected<GameObject*, std::string> instantiatePrefab(const std::string& prefabPath,
                                                         Scene& scene,
                                                         GameObject* parent = nullptr);

}  // namespace engine
