#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of the unit square [-1, 1]^2 in the rect, with the uv that samples it there.
UiVertex at(const UiRect& rect, glm::vec2 unit) {
    const glm::vec2 f = (unit + 1.0f) * 0.5f;
    return {rect.min + f * rect.size(), {f.x, 1.0f - f.y}};
}

// Where a ray from the centre at a clockwise angle from straight up leaves the unit square.
glm::vec2 squareEdge(float radians) {
    const glm::vec2 dir{std::sin(radians), std::cos(radians)};
    const float reach = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
    return dir * reach;
}

void quad(std::vector<UiVertex>& out, const UiRect& rect, float right) {
    const float x = -1.0f + 2.0f * right;
    const UiVertex a = at(rect, {-1, -1}), b = at(rect, {x, -1}), c = at(rect, {x, 1}),
                   d = at(rect, {-1, 1});
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<UiVertex> Image::geometry(const UiRect& rect) const {
    std::vector<UiVertex> out;
    const float amount = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) return out;
    if (type == Type::Simple || fillMethod == FillMethod::Horizontal || amount >= 1.0f) {
        quad(out, rect, amount);
        return out;
    }
    // Radial: a fan from the centre. The square's corners sit at 45, 135, 225 and 315 degrees,
    // so a wedge follows the outline exactly when it passes them.
    const float end = amount * 2.0f * kPi;
    std::vector<float> angles{0.0f};
    for (int corner = 0; corner < 4; ++corner) {
        const float a = (0.25f + 0.5f * float(corner)) * kPi;
        if (a < end) angles.push_back(a);
    }
    angles.push_back(end);
    const UiVertex centre = at(rect, {0, 0});
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(),
                   {centre, at(rect, squareEdge(angles[i])), at(rect, squareEdge(angles[i + 1]))});
    return out;
}

}  // namespace engine
