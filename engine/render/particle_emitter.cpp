/*
 * Moves particles and decides when new ones are born. Enabling fires the burst, and each update
 * ages, moves and retires particles before the rate adds more; both kinds of birth go through
 * emit(), which enforces the limit, to spawn(), which draws the random values. One switch shared
 * by all emitters, off at first, gates the burst and the update, but not direct calls to emit() or
 * simulate().
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

bool gSimulated = false;
constexpr float kGravity = 9.81f;

}  // namespace

// Lists the settings by hand so that particles, owed births and the random sequence start fresh. A
// new setting must be added here, or copies silently get its default.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      shape(other.shape),
      shapeSize(other.shapeSize),
      rate(other.rate),
      burst(other.burst),
      maxParticles(other.maxParticles),
      lifetime(other.lifetime),
      lifetimeSpread(other.lifetimeSpread),
      speed(other.speed),
      speedSpread(other.speedSpread),
      direction(other.direction),
      spread(other.spread),
      gravity(other.gravity),
      startSize(other.startSize),
      endSize(other.endSize),
      startColor(other.startColor),
      endColor(other.endColor),
      additive(other.additive),
      realTime(other.realTime),
      texture(other.texture) {}

void ParticleEmitter::setSimulated(bool on) { gSimulated = on; }
bool ParticleEmitter::simulated() { return gSimulated; }

void ParticleEmitter::onEnable() {
    owed_ = 0.0f;
    // An emitter enabled while simulation is off misses its burst; turning simulation on later
    // doesn't fire it.
    if (gSimulated && burst > 0) emit(burst);
}

void ParticleEmitter::onDisable() { clear(); }

void ParticleEmitter::update() {
    if (!gSimulated) return;
    simulate(realTime ? world().time().unscaledDeltaTime : world().time().deltaTime);
}

void ParticleEmitter::clear() {
    particles_.clear();
    owed_ = 0.0f;
}

void ParticleEmitter::emit(int count) {
    // With 190 alive and a limit of 200, emit(40) adds 10. The max() covers a limit lowered below
    // the number alive.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < std::min(count, room); ++i) spawn();
}

float ParticleEmitter::random() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleEmitter::spawn() {
    // A share of 0.2 gives a factor from 0.8 to 1.2.
    auto jitter = [&](float share) { return 1.0f + share * (random() * 2.0f - 1.0f); };
    const Transform& t = transform();
    glm::vec3 local(0.0f);
    if (shape == Shape::Sphere) {
        const float z = random() * 2.0f - 1.0f, a = random() * 6.2831853f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
        // encloses an eighth of the sphere.
        local = glm::vec3(ring * std::cos(a), z, ring * std::sin(a)) *
                (shapeSize.x * std::cbrt(random()));
    } else if (shape == Shape::Box) {
        local = (glm::vec3(random(), random(), random()) - 0.5f) * shapeSize;
    }
    // A direction inside the cone: tilt the axis by up to the half-angle, evenly over the cap.
    const glm::vec3 axis =
        glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // A spread of 0 keeps this at 1, straight along the axis; 180 lets it run from 1 to -1, every
    // direction.
    const float cosTheta = 1.0f - random() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random() * 6.2831853f;
    // The helper must not be parallel to the axis, or the cross product is zero and can't be
    // normalized.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = t.position() + t.rotation() * local;
    p.velocity = t.rotation() * dir * (speed * jitter(speedSpread));
    p.lifetime = std::max(0.05f, lifetime * jitter(lifetimeSpread));
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 fall(0.0f, -kGravity * gravity * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Retiring comes before the births, so the dead free room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (rate > 0.0f && isActiveAndEnabled()) {
        // Carries fractions between steps: 20 per second at 0.016 s adds 0.32, so the fourth step
        // reaches 1.28, bears one and keeps 0.28. Births refused by the limit are dropped, not
        // owed.
        owed_ += rate * dt;
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        emit(due);
    }
}

float ParticleEmitter::sizeAt(float life) const {
    return startSize + (endSize - startSize) * std::clamp(life, 0.0f, 1.0f);
}

glm::vec4 ParticleEmitter::colorAt(float life) const {
    return glm::mix(startColor, endColor, std::clamp(life, 0.0f, 1.0f));
}

}  // namespace engine
