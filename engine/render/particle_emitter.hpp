#pragma once
// A cloud of short-lived sprites: splashes, dust, fireworks. Particles are born at a point, in a
// sphere or in a box, at a steady rate and/or in one burst each time the emitter is switched on,
// fly out along a cone at their speed, fall under their share of gravity, and grow or shrink and
// change colour from birth to death. They live in world space, so moving the emitter leaves the
// old ones behind. A window's renderer draws each emitter as camera-facing sprites in one
// instanced call; without a window nothing is simulated or built.
//
//   { "type": "ParticleEmitter", "burst": 40, "rate": 0, "lifetime": 1.2, "speed": 5,
//     "spread": 180, "gravity": 0.4, "startSize": 0.4, "endSize": 0.1,
//     "startColor": [1, 0.8, 0.3, 1], "endColor": [1, 0.3, 0.1, 0] }
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Texture;

class ParticleEmitter : public Component {
public:
    enum class Shape { Point, Sphere, Box };
    struct Particle {
        glm::vec3 position{0.0f};  // world
        glm::vec3 velocity{0.0f};  // world units per second
        float age = 0.0f;          // seconds since birth
        float lifetime = 1.0f;     // seconds it lives
    };

    ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter& other);  // same settings, no particles

    // --- lifecycle ---
    void onEnable() override;   // a burst, when set
    void onDisable() override;  // every particle goes
    void update() override;     // simulates while a window draws the world

    // --- control ---
    void emit(int count);               // this many now, up to maxParticles
    void simulate(float dt);            // one step: age, move, retire, and the rate's births
    void clear();                       // no particles left
    static void setSimulated(bool on);  // the window's renderer turns simulation on
    static bool simulated();

    // --- what is drawn ---
    const std::vector<Particle>& particles() const { return particles_; }
    int count() const { return static_cast<int>(particles_.size()); }
    float sizeAt(float life) const;       // at a fraction 0..1 of its lifetime
    glm::vec4 colorAt(float life) const;  // at a fraction 0..1 of its lifetime

    // --- fields, as scene files name them ---
    Shape shape = Shape::Point;
    glm::vec3 shapeSize{1.0f};                   // sphere: radius in x; box: full size
    float rate = 0.0f;                           // particles per second while enabled
    int burst = 0;                               // particles at once each time it is switched on
    int maxParticles = 200;                      // never more alive at once
    float lifetime = 1.0f;                       // seconds
    float lifetimeSpread = 0.2f;                 // share of the lifetime drawn at random either way
    float speed = 3.0f;                          // world units per second at birth
    float speedSpread = 0.3f;                    // share of the speed drawn at random either way
    glm::vec3 direction{0.0f, 1.0f, 0.0f};       // cone axis in the object's frame
    float spread = 30.0f;                        // cone half-angle, degrees; 180 is every way
    float gravity = 1.0f;                        // share of the world's gravity (9.81 down)
    float startSize = 0.3f;                      // world units across at birth
    float endSize = 0.1f;                        // at death
    glm::vec4 startColor{1.0f};                  // RGBA at birth
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // at death
    bool additive = false;                       // adds light (sparks) instead of covering (dust)
    bool realTime = false;             // runs on while the game is paused (finish fireworks)
    std::shared_ptr<Texture> texture;  // sprite; none: a soft round dot

private:
    void spawn();
    float random();  // its own sequence: effects never shift the game's random draws

    std::minstd_rand random_{12345u};
    std::vector<Particle> particles_;
    float owed_ = 0.0f;  // fraction of a particle the rate has built up
};

}  // namespace engine
