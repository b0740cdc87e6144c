#pragma once
// Puts scrolling content back where it stood at the start each time it is enabled again.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace game {

class ScrollerManager : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;     // remembers the world position
    void onEnable() override;  // returns to it, once remembered

    // --- fields ---
    glm::vec3 initialPosition{0.0f};  // world position at the start; zero until then
};

}  // namespace game
