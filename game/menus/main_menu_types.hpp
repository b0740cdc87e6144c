#pragma once

namespace game {

void registerMainMenuTypes();  // the main menu, the character selection and their holders

}  // namespace game
