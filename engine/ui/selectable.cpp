/*
 * Makes the UI system drop its raw pointers to a widget that is being destroyed.
 */
#include "engine/ui/selectable.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine {

Selectable::~Selectable() {
    if (UiSystem* ui = UiSystem::current()) ui->forget(*this);
}

}  // namespace engine
