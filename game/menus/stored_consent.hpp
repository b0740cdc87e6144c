#pragma once
// A run opened past the consent dialog (a scene named on the command line) starts the ad service
// from the answer stored there: a stored acceptance starts it, no stored answer starts none, so
// no ads are shown to a player who was never asked.
namespace engine {
class World;
}

namespace game {

void startAdsFromStoredConsent(engine::World& world);  // nothing when the dialog is on screen

}  // namespace game
