#pragma once

namespace game {

void registerPromoServicesTypes();  // cross promotion and push notifications for scene files

}  // namespace game
