/*
 * Finds a part in a pose and crossfades two poses, pairing parts by name and then mixing them
 * channel by channel; both the search and the pairing rely on parts being sorted by name.
 */
#include "engine/anim/pose.hpp"

#include <algorithm>

namespace engine {

// Binary search. A slot that exists but has no keyed channel gives null, just like a missing part.
const PartPose* Pose::find(std::string_view part) const {
    auto it =
        std::lower_bound(parts.begin(), parts.end(), part,
                         [](const PartPose& p, std::string_view name) { return p.part < name; });
    return it != parts.end() && it->part == part && keysAnything(*it) ? &*it : nullptr;
}

void blendPartInto(const PartPose& a, PartPose& b, float w) {
    // A channel only one side keys is taken from that side as it is.
    if (a.hasPosition)
        b.position = b.hasPosition ? glm::mix(a.position, b.position, w) : a.position;
    if (a.hasRotation)
        b.rotation = b.hasRotation ? glm::slerp(a.rotation, b.rotation, w) : a.rotation;
    if (a.hasScale) b.scale = b.hasScale ? glm::mix(a.scale, b.scale, w) : a.scale;
    // Fading from 1 to 0 at w = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
    if (a.hasAlpha) b.alpha = b.hasAlpha ? a.alpha + (b.alpha - a.alpha) * w : a.alpha;
    // The flags are merged last because the lines above need b's own flags to choose between
    // mixing and copying.
    b.hasPosition = a.hasPosition || b.hasPosition;
    b.hasRotation = a.hasRotation || b.hasRotation;
    b.hasScale = a.hasScale || b.hasScale;
    b.hasAlpha = a.hasAlpha || b.hasAlpha;
}

Pose blendPoses(const Pose& from, const Pose& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    Pose out;
    out.parts.reserve(std::max(from.parts.size(), to.parts.size()));
    // Both sides are sorted by name, so one merge pass pairs them up.
    auto a = from.parts.begin(), b = to.parts.begin();
    while (a != from.parts.end() || b != to.parts.end()) {
        if (b == to.parts.end() || (a != from.parts.end() && a->part < b->part)) {
            out.parts.push_back(*a++);
        } else if (a == from.parts.end() || b->part < a->part) {
            out.parts.push_back(*b++);
        } else {
            // `to` is copied first because blendPartInto overwrites its second argument. From arm,
            // leg and to leg, torso, the result is arm, blended leg, torso.
            out.parts.push_back(*b++);
            blendPartInto(*a++, out.parts.back(), w);
        }
    }
    return out;
}

}  // namespace engine
