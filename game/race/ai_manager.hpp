#pragma once
// A computer runner's controller: it performs the armed action after a random reaction time.
#include "game/race/base_behaviour.hpp"

namespace game {

class AIManager : public BaseBehaviour {
public:
    void awake() override;        // runner start-up
    void update() override;       // reaction timer, then the runner's frame work
    void fixedUpdate() override;  // the runner's physics-step work

    float minActionDelay = 0.2f;   // shortest reaction time, seconds
    float maxActionDelay = 0.6f;   // longest reaction time, seconds
    float randomDelay = 0.0f;      // reaction time drawn for the current action
    float actionDelay = 0.0f;      // time waited so far for it
    bool initializeDelay = false;  // a reaction time is drawn and not yet used
};

}  // namespace game
