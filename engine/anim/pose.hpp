#pragma once
// A pose: the local position, rotation and scale of each named part of a figure, and how faded
// its drawing is.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PartPose {
    std::string part;                            // name of the part, as in the clip's tracks
    glm::vec3 position{0.0f};                    // local position; meaningful only if hasPosition
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation; meaningful only if hasRotation
    bool hasPosition = false;                    // some clip keys this part's position
    bool hasRotation = false;                    // some clip keys this part's rotation
    glm::vec3 scale{1.0f};                       // local scale; meaningful only if hasScale
    float alpha = 1.0f;                          // fade of the part's drawing; only if hasAlpha
    bool hasScale = false;                       // some clip keys this part's scale
    bool hasAlpha = false;                       // some clip keys this part's alpha
};

inline bool keysAnything(const PartPose& part) {  // some channel of it is keyed
    return part.hasPosition || part.hasRotation || part.hasScale || part.hasAlpha;
}

struct Pose {
    std::vector<PartPose> parts;  // sorted by part name; an animator keeps a slot for every part

    const PartPose* find(std::string_view part) const;  // the part's pose, or null if unkeyed
};

// Crossfades one part in place: `to` becomes the blend of `from` and `to` at `weight`.
void blendPartInto(const PartPose& from, PartPose& to, float weight);

// Crossfade from one pose to another (weight 0 gives `from`, 1 gives `to`). A part or channel
// that only one side animates is taken from that side as it is.
Pose blendPoses(const Pose& from, const Pose& to, float weight);

}  // namespace engine
