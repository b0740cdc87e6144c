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

inline void enable(Component* component, bool enabled) {
    if (component) component->setEnabled(enabled);
}

template <class Playable>  // an audio source: anything that plays from its start
void play(Playable* playable) {
    if (playable) playable->play();
}

}  // namespace engine
