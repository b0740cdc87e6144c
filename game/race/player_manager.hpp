#pragma once
// The human runner's controller: a tap performs the armed action, holding the screen brakes.
#include "game/race/base_behaviour.hpp"

namespace game {

class PlayerManager : public BaseBehaviour {
public:
    void awake() override;        // runner start-up with the name label and the camera
    void update() override;       // label, input, then the runner's frame work
    void fixedUpdate() override;  // the runner's physics-step work

protected:
    void afterSaveLoaded() override;
    void afterCarrierCreated() override;
};

}  // namespace game
