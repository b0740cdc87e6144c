/*
 * Builds and searches the tree of objects that a scene owns. Roots sit in the scene's list and
 * children in their parent's, so adopt and takeRoot transfer ownership along with the object.
 */
#include "engine/core/scene.hpp"

#include "engine/core/world.hpp"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        object->refreshActiveChain();
        // The parent's scene counts, even when this function was called on another one.
        object->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        object->scene_ = this;
        roots_.push_back(std::move(object));
    }
    return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    GameObject::hierarchyChanged();
    object->parent_ = nullptr;
    object->refreshActiveChain();
    object->setSceneRecursive(this);
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    // In a scene that is not running this is left to World::setScene, which registers and
    // activates the roots on the switch.
    if (world_) {
        GameObject::registerLive(ref);
        ref.propagateActivation(false);
    }
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject& root) {
    if (root.parent() || root.scene_ != this) return nullptr;
    return root.detach();
}

GameObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a miss below this one moves on to the next.
        if (auto* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
