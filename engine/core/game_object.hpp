#pragma once
// A scene object: name, tag, layer, active state, a transform, ordered children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;

class GameObject {
public:
    // Hears of objects that have colliders or bodies on them or below them: a move (of the pose,
    // the scale, the parent) or a layer change, once until the listener clears the mark, and the
    // freeing of a marked object. The physics world listens to sync only what changed.
    class MoveListener {
    public:
        virtual void objectMoved(GameObject& object) = 0;
        virtual void objectFreed(GameObject& object) = 0;

    protected:
        ~MoveListener() = default;
    };
    static void setMoveListener(MoveListener* listener);
    static MoveListener* moveListener();

    // Change counter: bumps whenever any object is created, freed, marked for destruction,
    // switched on or off, moved to another parent or sibling place, or gains, enables, disables
    // or loses a component. The UI rebuilds its widget tree only when it moved on.
    static uint64_t hierarchyVersion();
    static void hierarchyChanged();

    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0 to 31
    std::string path() const;  // "Root/Child/Me" from the scene root

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;  // active itself, all ancestors active, in a running scene
    void setActive(bool active);

    // --- transform and hierarchy ---
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    GameObject* find(std::string_view path) const;  // "A/B" among the descendants
    GameObject& root();
    Scene* scene() const { return scene_; }

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& attach(std::unique_ptr<Component> component);  // takes ownership; runs hooks if live
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyIgnoringScene()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    bool isDestroyed() const { return destroyed_; }  // marked for removal at the end of the frame

    // --- physics bookkeeping ---
    int physicsBelow() const { return physicsBelow_; }  // colliders and bodies here and below
    void addPhysicsBelow(int delta);                    // here and on every ancestor
    void clearMoveMark() { moveMarked_ = false; }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& c : children_) c->collectInChildren<T>(out, includeInactive);
    }

    bool activeInHierarchyIgnoringScene() const { return activeChain_; }
    void refreshActiveChain();             // after this object's activeSelf_ or parent_ changed
    std::unique_ptr<GameObject> detach();  // removes this from its parent or scene root list
    void setSceneRecursive(Scene* scene);
    static void registerLive(GameObject& object);  // components join the running world
    void propagateActivation(bool wasActive);      // runs hooks after an activation change
    uint64_t chainVersion() const;
    void markMoved();  // tells the move listener, once until the mark is cleared

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeChain_ = true;  // active itself and every ancestor active: kept, not walked
    bool destroyed_ = false;
    bool moveMarked_ = false;  // the move listener has been told since it last cleared this
    int physicsBelow_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
