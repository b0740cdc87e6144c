/*
 * Copies a live object tree by building it in a temporary scene and then moving it under a parent
 * or into a running scene. copyInto walks the original depth first and notes which copy belongs to
 * which original. Only when the whole tree exists does copyDetached re-aim the references, since a
 * component may point at an object that the walk reaches later. Both instantiate functions must
 * move the copy out before their local staging scene is destroyed.
 */
#include "engine/io/instantiate.hpp"

#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/io/type_registry.hpp"

namespace engine {
namespace {

struct CopyMaps {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    // Keeps the type info found while cloning, so the remap pass needs no second lookup.
    std::vector<std::pair<Component*, const TypeInfo*>> copied;
};

// The caller has already created and named the target; this fills it and recurses into the
// children, keeping their order.
void copyInto(const GameObject& from, GameObject& to, Scene& staging, CopyMaps& maps) {
    maps.objects[&from] = &to;
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.setActive(from.activeSelf());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    for (auto& c : from.components()) {
        const TypeInfo* info = TypeRegistry::instance().find(typeid(*c));
        if (!info || !info->clone) {
            log::warning("Copy of '" + from.path() + "' leaves out a " + typeNameOf(typeid(*c)) +
                         " that cannot be copied");
            continue;
        }
        auto copy = info->clone(*c);
        Component& ref = to.attach(std::move(copy));
        maps.components[c.get()] = &ref;
        maps.copied.emplace_back(&ref, info);
    }
    for (auto& child : from.children()) {
        GameObject& kid = staging.createObject(child->name(), &to);
        copyInto(*child, kid, staging, maps);
    }
}

GameObject& copyDetached(const GameObject& original, Scene& staging) {
    CopyMaps maps;
    GameObject& root = staging.createObject(original.name());
    copyInto(original, root, staging, maps);
    RemapTable table;
    table.object = [&](GameObject* o) -> GameObject* {
        auto it = maps.objects.find(o);
        // A pointer without an entry, such as one to an object outside the copied hierarchy, stays
        // as it is.
        return it == maps.objects.end() ? o : it->second;
    };
    table.component = [&](Component* c) -> Component* {
        auto it = maps.components.find(c);
        return it == maps.components.end() ? c : it->second;
    };
    // remapRecord works on an untyped pointer, so typed supplies the address of the concrete
    // component, which can differ from that of its Component base.
    for (auto& [component, info] : maps.copied) remapRecord(*info, info->typed(*component), table);
    return root;
}

}  // namespace

GameObject& instantiate(const GameObject& original, GameObject* parent) {
    Scene staging("staging");
    GameObject& copy = copyDetached(original, staging);
    if (parent) {
        copy.setParent(parent, false);
    } else {
        Scene* target = original.scene();
        // An original outside a running scene gives no usable destination, so the current world's
        // scene is used; a world must exist in that case.
        if (!target || !target->isRunning()) target = &World::current()->scene();
        target->adopt(staging.takeRoot(copy));
    }
    return copy;
}

GameObject& instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation) {
    Scene staging("staging");
    GameObject& copy = copyDetached(original, staging);
    // Set while the copy is still in staging, so it enters the target scene already in place. A
    // root has no parent, which makes its local pose its world pose; the scale stays that of the
    // original.
    copy.transform().setLocalPosition(position);
    copy.transform().setLocalRotation(rotation);
    Scene* target = original.scene();
    if (!target || !target->isRunning()) target = &World::current()->scene();
    target->adopt(staging.takeRoot(copy));
    return copy;
}

}  // namespace engine
