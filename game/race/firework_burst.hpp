#pragma once
// One firework: each time its object is switched on, a ball of small glowing pieces flies out,
// sinks and fades, and the pieces are removed when they have burnt out.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class FireworkBurst : public engine::Component {
public:
    FireworkBurst() = default;
    FireworkBurst(const FireworkBurst& other);  // same settings, nothing in flight

    // --- lifecycle ---
    void onEnable() override;   // a fresh burst
    void onDisable() override;  // an interrupted burst's pieces go
    void update() override;     // pieces fly, sink and fade; spent ones are removed

    // --- state ---
    int liveCount() const { return static_cast<int>(flying_.size()); }  // pieces in flight

    // --- fields ---
    glm::vec4 colour{1.0f, 0.8f, 0.3f, 1.0f};  // colour of the pieces (alpha is their start alpha)
    int pieces = 24;                           // pieces per burst
    float speed = 6.0f;                        // launch speed, units per second
    float lifetime = 1.2f;                     // seconds until the pieces have faded out
    float size = 0.15f;                        // diameter of a piece, world units

private:
    struct Piece {
        engine::GameObject* object = nullptr;
        engine::Material* material = nullptr;  // its own instance, faded alone
        glm::vec3 velocity{0.0f};
    };
    void clear();

    std::vector<Piece> flying_;
    float age_ = 0.0f;  // seconds since the burst
};

}  // namespace game
