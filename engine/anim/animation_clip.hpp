#pragma once
// One animation clip file: keyframe tracks per named part, and the events it raises.
//
//   { "length": 0.8, "loop": true,
//     "tracks": { "LeftLeg": [ { "t": 0, "euler": [30, 0, 0], "position": [0, 0.9, 0] }, ... ] },
//     "events": [ { "time": 0.2, "function": "FootLeft" }, { "time": 0.5, "function": "SetX",
//     "int": 3 } ] }
//
// Times are seconds from the clip's start, within [0, length]. A keyframe may key the position,
// the rotation (euler degrees, the transform's convention), the scale ([x, y, z]) and the alpha
// (0 to 1, fading what the part draws), in any mix; each is interpolated between the keyframes
// that carry it, and held before the first and after the last.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

#include "engine/anim/pose.hpp"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;               // seconds from the clip's start
    std::string function;            // operation called on the animated object
    std::optional<int> intArgument;  // the "int" member, passed to the operation if present
};

struct PositionKey {
    float time = 0.0f;         // seconds from the clip's start
    glm::vec3 position{0.0f};  // local position of the part
};

struct RotationKey {
    float time = 0.0f;                           // seconds from the clip's start
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation of the part
};

struct ScaleKey {
    float time = 0.0f;      // seconds from the clip's start
    glm::vec3 scale{1.0f};  // local scale of the part
};

struct AlphaKey {
    float time = 0.0f;   // seconds from the clip's start
    float alpha = 1.0f;  // 0 hides what the part draws, 1 shows it as it is
};

// The way from one rotation key to the next, worked out at load so sampling needs no acos.
struct RotationSpan {
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};  // the next key, on the short way round
    float angle = 0.0f;                    // between the two keys, radians
    float inverseSin = 0.0f;               // 1 / sin(angle); 0 where the keys are too close
};

struct AnimationTrack {
    std::string part;                    // name of the animated part
    std::vector<PositionKey> positions;  // by time
    std::vector<RotationKey> rotations;  // by time
    std::vector<RotationSpan> spans;     // spans[i] leads from rotations[i] to rotations[i + 1]
    std::vector<ScaleKey> scales;        // by time
    std::vector<AlphaKey> alphas;        // by time
};

class AnimationClip {
public:
    using Result = tl::expected<std::shared_ptr<const AnimationClip>, std::string>;

    static Result load(std::string_view path);  // from assets/, shared while held
    static Result parse(std::string_view path, std::string_view text);  // path only names it
    static void clearCache();                                           // forget every loaded clip

    const std::string& path() const { return path_; }  // asset path it was loaded from
    float length() const { return length_; }           // seconds, > 0
    bool loop() const { return loop_; }  // wraps at the end, else holds the last frame
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }  // sorted by part name
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

    double clipTime(double playTime) const;  // play-head seconds to a time within the clip
    Pose sample(double playTime) const;      // the pose at a play-head time (wrapped or held)
    // The same pose written into a buffer the caller keeps: track i goes to out[slots[i]], and
    // only the channels the track keys are written (the caller clears the flags beforehand).
    void sampleInto(double playTime, std::span<const int> slots, std::span<PartPose> out) const;

private:
    std::string path_;
    float length_ = 1.0f;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
