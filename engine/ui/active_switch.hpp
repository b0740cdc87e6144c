#pragma once
// Shows or hides its own object, so a scene's buttons can open and close panels by name:
//   { "target": "Canvas/ProfilePanel", "component": "ActiveSwitch", "call": "Show" }
#include "engine/core/component.hpp"

namespace engine {

class ActiveSwitch : public Component {
public:
    void Show();    // activates the object
    void Hide();    // deactivates it
    void Toggle();  // flips it
};

}  // namespace engine
