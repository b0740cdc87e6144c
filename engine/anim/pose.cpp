/*
 * Looks up parts in a pose and mixes two poses into a new one. Both operations rely on parts being
 * sorted by name, and blendPoses() emits its result in that order, so a blended pose can be
 * searched or blended again.
 */
#include "engine/anim/pose.hpp"

#include <algorithm>

namespace engine {

const PartPose* Pose::find(std::string_view part) const {
    auto it =
        std::lower_bound(parts.begin(), parts.end(), part,
                         [](const PartPose& p, std::string_view name) { return p.part < name; });
    // lower_bound stops at the first name not less than the wanted one, which for a missing part
    // is its successor, hence the equality test. The pointer goes into `parts` and dies when that
    // vector changes.
    return it != parts.end() && it->part == part ? &*it : nullptr;
}

namespace {

PartPose blendPart(const PartPose& a, const PartPose& b, float w) {
    // Starting from a copy of `a` covers channels that only `a` has, so the branches handle just
    // "both" and "only b". With alpha 1 in `a`, 0 in `b` and w 0.25, the result is 0.75.
    PartPose out = a;
    if (a.hasPosition && b.hasPosition)
        out.position = glm::mix(a.position, b.position, w);
    else if (b.hasPosition)
        out.position = b.position;
    if (a.hasRotation && b.hasRotation)
        out.rotation = glm::slerp(a.rotation, b.rotation, w);
    else if (b.hasRotation)
        out.rotation = b.rotation;
    if (a.hasScale && b.hasScale)
        out.scale = glm::mix(a.scale, b.scale, w);
    else if (b.hasScale)
        out.scale = b.scale;
    if (a.hasAlpha && b.hasAlpha)
        out.alpha = a.alpha + (b.alpha - a.alpha) * w;
    else if (b.hasAlpha)
        out.alpha = b.alpha;
    out.hasPosition = a.hasPosition || b.hasPosition;
    out.hasRotation = a.hasRotation || b.hasRotation;
    out.hasScale = a.hasScale || b.hasScale;
    out.hasAlpha = a.hasAlpha || b.hasAlpha;
    return out;
}

}  // namespace

Pose blendPoses(const Pose& from, const Pose& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    Pose out;
    out.parts.reserve(std::max(from.parts.size(), to.parts.size()));
    // Both sides are sorted by name, so one merge pass pairs them up.
    auto a = from.parts.begin(), b = to.parts.begin();
    while (a != from.parts.end() || b != to.parts.end()) {
        // The end tests come before the name comparisons so that no finished iterator is read.
        // Merging arm, leg with arm, tail blends arm, then copies leg and tail.
        if (b == to.parts.end() || (a != from.parts.end() && a->part < b->part)) {
            out.parts.push_back(*a++);
        } else if (a == from.parts.end() || b->part < a->part) {
            out.parts.push_back(*b++);
        } else {
            out.parts.push_back(blendPart(*a++, *b++, w));
        }
    }
    return out;
}

}  // namespace engine
