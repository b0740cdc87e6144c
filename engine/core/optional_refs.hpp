#pragma once
// Scene references a designer may leave empty: the step is skipped when the reference is.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

inline void show(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

inline void show(Component* component, bool shown) {  // the component's object
    if (component) component->gameObject().setActive(shown);
}

}  // namespace engine
