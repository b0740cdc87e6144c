#pragma once

namespace game {

void registerRewardServicesTypes();  // offers, coin store, daily rewards and their calendars

}  // namespace game
