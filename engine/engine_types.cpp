/*
 * Registers nothing itself: it forwards to five module functions in a fixed order, so repeating
 * the call is as harmless as repeating theirs.
 */
#include "engine/engine_types.hpp"

#include "engine/anim/anim_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

void registerEngineTypes() {
    registerPhysicsTypes();
    registerAnimTypes();
    registerAudioTypes();
    registerRenderTypes();
    registerUiTypes();
}

}  // namespace engine
