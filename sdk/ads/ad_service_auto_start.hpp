#pragma once
// Starts the ad service when a scene is opened directly and no service runs yet.
#include "engine/core/component.hpp"

namespace sdk {

class AdServiceAutoStart : public engine::Component {
public:
    void awake() override;

    bool consent = true;  // what the player would have answered
};

}  // namespace sdk
