#pragma once
// One running tween: drives the position, rotation or scale of one object towards a target,
// with an ease, a start delay before each pass and a loop type. Made and stepped by Tweens.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "sdk/tween/ease.hpp"
#include "sdk/tween/tween_args.hpp"

namespace engine {
class GameObject;
}

namespace sdk {

using TweenId = std::uint64_t;  // a handle that outlives the tween; 0 is none

class Tween {
public:
    enum class Kind { Move, Rotate, Scale };
    enum class Loop { None, Loop, PingPong };

    // Reads the arguments; each unknown or ill-typed one is logged once and left out.
    Tween(TweenId id, Kind kind, engine::GameObject& target, const TweenArgs& args);

    // --- what it is ---
    TweenId id() const { return id_; }
    Kind kind() const { return kind_; }
    const char* type() const;  // "move", "rotate" or "scale"
    engine::GameObject& target() const { return *target_; }
    float time() const { return time_; }  // seconds of one pass
    Ease ease() const { return ease_; }
    Loop loop() const { return loop_; }
    bool isLocal() const { return isLocal_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

    // --- start delay ---
    float delay() const { return delay_; }     // seconds waited before each pass
    void setDelay(float seconds);              // a wait under way now lasts this long in all
    bool waiting() const { return waiting_; }  // in the delay before a pass

    // --- stepping ---
    bool step(float seconds);  // advances; false once the last pass ended
    bool finished() const { return finished_; }

private:
    void readArgs(const TweenArgs& args);
    glm::vec3 current() const;
    void apply(glm::vec3 value);
    void applyAt(float progress);  // progress of the pass under way, 0..1
    void beginFirstPass();

    TweenId id_;
    Kind kind_;
    engine::GameObject* target_;
    std::array<std::optional<float>, 3> axes_;  // target axes given; the rest keep their value
    std::optional<glm::vec3> rotation_;         // the "rotation" argument
    float time_ = 1.0f;
    float delay_ = 0.0f;
    Ease ease_;
    Loop loop_ = Loop::None;
    bool isLocal_ = false;
    bool ignoreTimeScale_ = false;

    glm::vec3 from_{0.0f};  // captured when the first pass begins
    glm::vec3 to_{0.0f};
    bool begun_ = false;
    bool waiting_ = true;
    bool backwards_ = false;  // the return pass of a ping-pong
    bool finished_ = false;
    float waited_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace sdk
