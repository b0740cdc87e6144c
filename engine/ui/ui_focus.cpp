/*
 * Picks a focus target by comparing the centres of the targets' pixel rects, and builds the
 * triangles of the focus frame. The two pickers return indices into the caller's vector, so an
 * index is good only for that same list.
 */
#include "engine/ui/ui_focus.hpp"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Window pixels run down, so Up is negative y.
glm::vec2 unitOf(NavDirection direction) {
    switch (direction) {
        case NavDirection::Up:
            return {0.0f, -1.0f};
        case NavDirection::Down:
            return {0.0f, 1.0f};
        case NavDirection::Left:
            return {-1.0f, 0.0f};
        case NavDirection::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

void bar(std::vector<UiVertex>& out, glm::vec2 lo, glm::vec2 hi) {
    // Two triangles sharing the lo-hi diagonal; the texture coordinates are all zero since the
    // frame is drawn in a solid colour.
    for (glm::vec2 p : {lo, glm::vec2(hi.x, lo.y), hi, lo, hi, glm::vec2(lo.x, hi.y)})
        out.push_back({p, {0, 0}});
}

}  // namespace

std::optional<size_t> firstFocus(const std::vector<FocusTarget>& targets) {
    std::optional<size_t> best;
    for (size_t i = 0; i < targets.size(); ++i) {
        const glm::vec2 c = targets[i].pixels.center();
        if (!best) {
            best = i;
            continue;
        }
        const glm::vec2 b = targets[*best].pixels.center();
        // Centres within one pixel in height count as one row, so rounding does not decide over
        // left and right.
        if (c.y < b.y - 1.0f || (std::abs(c.y - b.y) <= 1.0f && c.x < b.x)) best = i;
    }
    return best;
}

std::optional<size_t> nextFocus(const std::vector<FocusTarget>& targets, size_t from,
                                NavDirection direction) {
    // A stale or unset index starts over at the first focus.
    if (from >= targets.size()) return firstFocus(targets);
    const glm::vec2 axis = unitOf(direction);
    const glm::vec2 origin = targets[from].pixels.center();
    std::optional<size_t> best;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i == from) continue;
        const glm::vec2 d = targets[i].pixels.center() - origin;
        const float along = glm::dot(d, axis);
        const float aside = std::abs(glm::dot(d, glm::vec2(axis.y, -axis.x)));
        // Skips targets behind or level with the origin; half a pixel absorbs rounding.
        if (along <= 0.5f) continue;
        // Going right, a target 100 along and 0 aside costs 100 and beats one 40 along and 40
        // aside, which costs 120.
        const float cost = along + 2.0f * aside;
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best ? best : std::optional<size_t>(from);
}

std::vector<UiVertex> focusFrame(const UiRect& r, float t) {
    std::vector<UiVertex> out;
    const glm::vec2 lo = r.min - glm::vec2(t), hi = r.max + glm::vec2(t);
    bar(out, lo, {hi.x, r.min.y});
    bar(out, {lo.x, r.max.y}, hi);
    // The side bars span just the rect's own height, since the first two bars already cover the
    // corners.
    bar(out, {lo.x, r.min.y}, {r.min.x, r.max.y});
    bar(out, {r.max.x, r.min.y}, {hi.x, r.max.y});
    return out;
}

}  // namespace engine
