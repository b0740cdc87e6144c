/*
 * Each call sets the owning object's active flag, and the toggle writes the opposite of
 * activeSelf().
 */
#include "engine/ui/active_switch.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

void ActiveSwitch::Show() { gameObject().setActive(true); }
void ActiveSwitch::Hide() { gameObject().setActive(false); }
void ActiveSwitch::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

}  // namespace engine
