/*
 * Makes Animator known to the type registry with its three settings; playback state such as the
 * play head stays unregistered.
 */
#include "engine/anim/anim_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/io/type_registry.hpp"

namespace engine {

void registerAnimTypes() {
    TypeRegistry::instance()
        .component<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("drivesParts", &Animator::drivesParts);
}

}  // namespace engine
