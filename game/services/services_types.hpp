#pragma once

namespace game {

void registerServicesTypes();  // the services' components for scene files

}  // namespace game
