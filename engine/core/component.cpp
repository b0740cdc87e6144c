/*
 * Links a component to its owner and world, and pairs its enable and disable hooks. Routine calls
 * go to the world, with this component as the owner.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const {
    if (owner_ && owner_->scene() && owner_->scene()->world()) return *owner_->scene()->world();
    return *World::current();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::hierarchyChanged();
    // On an inactive object only the flag changes; onEnable waits until the object is activated.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    if (enabled && !enableNotified_) {
        // The mark is set before the hook, so an onEnable that disables its own component still
        // gets the matching onDisable.
        enableNotified_ = true;
        onEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }

void Component::stopAllRoutines() { world().stopRoutines(*this); }

}  // namespace engine
