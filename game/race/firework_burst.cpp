#include "game/race/firework_burst.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {
namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians; spreads points evenly over a sphere
constexpr float kSparkGravity = 3.0f;        // sparks are light and drag-bound: they sink slowly

}  // namespace

FireworkBurst::FireworkBurst(const FireworkBurst& other)
    : Component(other),
      colour(other.colour),
      pieces(other.pieces),
      speed(other.speed),
      lifetime(other.lifetime),
      size(other.size) {}

void FireworkBurst::onEnable() {
    clear();
    age_ = 0.0f;
    const int count = std::max(0, pieces);
    const glm::vec3 origin = transform().position();
    engine::Material look("FireworkPiece");
    look.setShader(engine::ShaderKind::Unlit);
    look.setTransparent(true);
    look.setColor(colour);
    for (int i = 0; i < count; ++i) {
        // Even directions on a sphere, with a little spread in speed so the ball is not a shell.
        const float y =
            count > 1 ? 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count)
                      : 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float turn = kGoldenAngle * static_cast<float>(i);
        const glm::vec3 dir(ring * std::cos(turn), y, ring * std::sin(turn));
        const float pace = speed * (0.8f + 0.4f * static_cast<float>(i % 5) / 4.0f);

        engine::GameObject& piece = world().createObject("Piece", &gameObject());
        piece.transform().setPosition(origin);
        piece.transform().setLocalScale(glm::vec3(size));
        auto& renderer = piece.addComponent<engine::MeshRenderer>("sphere");
        renderer.castShadows = false;
        renderer.setMaterial(look);
        flying_.push_back({&piece, renderer.material(), dir * pace});
    }
}

void FireworkBurst::onDisable() { clear(); }

void FireworkBurst::update() {
    if (flying_.empty()) return;
    // Real time, like the routine that lights the fireworks: they burn on under the results panel.
    const float dt = world().time().unscaledDeltaTime;
    age_ += dt;
    if (age_ >= lifetime) {
        clear();
        return;
    }
    const float alpha = colour.a * (1.0f - age_ / lifetime);
    for (Piece& p : flying_) {
        p.velocity.y -= kSparkGravity * dt;
        p.object->transform().translate(p.velocity * dt);
        if (p.material) p.material->setColor({colour.r, colour.g, colour.b, alpha});
    }
}

void FireworkBurst::clear() {
    for (Piece& p : flying_)
        if (!p.object->isDestroyed()) world().destroy(*p.object);
    flying_.clear();
}

}  // namespace game
