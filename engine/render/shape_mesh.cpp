#include "engine/render/shape_mesh.hpp"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on round shapes

void addQuad(ShapeMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // Two triangles a-b-c and a-c-d; the caller orders the corners so both face outwards.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

uint16_t addVertex(ShapeMesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return uint16_t(m.vertices.size() - 1);
}

ShapeMesh box() {
    ShapeMesh m;
    // Each face: outward normal, and the axes that run right and up across it seen from outside.
    struct Face {
        glm::vec3 normal, right, up;
    };
    const std::array<Face, 6> faces{{{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                                     {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                     {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                     {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}};
    for (const Face& f : faces) {
        const glm::vec3 c = f.normal * 0.5f;
        // A viewer outside looks against the normal; in a left-handed world the face's right
        // and up then appear as they do on screen.
        auto at = [&](float u, float v) {
            return addVertex(m, c + f.right * (u - 0.5f) + f.up * (v - 0.5f), f.normal, {u, v});
        };
        const uint16_t a = at(0, 0), b = at(1, 0), cc = at(1, 1), d = at(0, 1);
        addQuad(m, a, d, cc, b);
    }
    return m;
}

// A surface of revolution around y: a profile of (radius, y, v, normal in the rz plane) rows.
struct ProfileRow {
    float radius, y, v;
    glm::vec2 normal;  // (outward radial, y)
};

void revolve(ShapeMesh& m, const std::vector<ProfileRow>& rows, int segments = kSegments) {
    const auto first = uint16_t(m.vertices.size());
    for (const ProfileRow& r : rows)
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float angle = u * glm::two_pi<float>();
            // From +z towards -x: left to right for a viewer outside, in a left-handed world.
            const glm::vec3 radial{-std::sin(angle), 0.0f, std::cos(angle)};
            addVertex(m, radial * r.radius + glm::vec3(0, r.y, 0),
                      glm::normalize(radial * r.normal.x + glm::vec3(0, r.normal.y, 0)), {u, r.v});
        }
    const int stride = segments + 1;
    for (size_t row = 0; row + 1 < rows.size(); ++row)
        for (int s = 0; s < segments; ++s) {
            const auto lo = uint16_t(first + row * stride + s);
            const auto hi = uint16_t(lo + stride);
            // Rows run bottom to top and segments turn from +z towards -x.
            addQuad(m, lo, hi, uint16_t(hi + 1), uint16_t(lo + 1));
        }
}

// Rows of a hemisphere-capped tube: radius r, straight part from -half to +half.
std::vector<ProfileRow> capsuleProfile(float radius, float half, int rings = kRings) {
    const int kRings = rings;
    std::vector<ProfileRow> rows;
    const float total = 2 * (half + radius);
    for (int i = 0; i <= kRings; ++i) {
        // Latitude from the bottom pole (-90) to the top pole (+90); the equator row repeats
        // when there is a straight part, so the tube gets its own band.
        const float lat = -glm::half_pi<float>() + glm::pi<float>() * float(i) / kRings;
        const float c = std::cos(lat), s = std::sin(lat);
        const float radiusHere = i == 0 || i == kRings ? 0.0f : radius * c;
        auto row = [&](float centre) {
            const float y = centre + radius * s;
            rows.push_back({radiusHere, y, (y + total / 2) / total, {c, s}});
        };
        if (i < kRings / 2)
            row(-half);
        else if (i > kRings / 2)
            row(half);
        else {
            row(-half);
            if (half > 0) row(half);
        }
    }
    return rows;
}

void disc(ShapeMesh& m, float y, float radius, bool up) {
    const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
    const uint16_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto rim = uint16_t(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float angle = float(s) / kSegments * glm::two_pi<float>();
        const glm::vec2 d{std::sin(angle), std::cos(angle)};
        addVertex(m, {d.x * radius, y, d.y * radius}, n, {0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f});
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = uint16_t(rim + s), b = uint16_t(rim + s + 1);
        // The rim turns from +z towards +x, which is clockwise seen from above.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

ShapeMesh cylinder() {
    ShapeMesh m;
    revolve(m, {{0.5f, -0.5f, 0.0f, {1, 0}}, {0.5f, 0.5f, 1.0f, {1, 0}}});
    disc(m, 0.5f, 0.5f, true);
    disc(m, -0.5f, 0.5f, false);
    return m;
}

ShapeMesh plane() {
    ShapeMesh m;
    const glm::vec3 n{0, 1, 0};
    const uint16_t a = addVertex(m, {-0.5f, 0, -0.5f}, n, {0, 0});
    const uint16_t b = addVertex(m, {0.5f, 0, -0.5f}, n, {1, 0});
    const uint16_t c = addVertex(m, {0.5f, 0, 0.5f}, n, {1, 1});
    const uint16_t d = addVertex(m, {-0.5f, 0, 0.5f}, n, {0, 1});
    addQuad(m, a, d, c, b);
    return m;
}

ShapeMesh grid() {
    constexpr int kCells = 64;
    ShapeMesh m;
    const glm::vec3 n{0, 1, 0};
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = float(x) / kCells, v = float(z) / kCells;
            addVertex(m, {u - 0.5f, 0, v - 0.5f}, n, {u, v});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const auto at = [](int cx, int cz) { return uint16_t(cz * (kCells + 1) + cx); };
            addQuad(m, at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
        }
    return m;
}

// A sheet of cloth: 1 x 1 in xy, cut into strips across x so a wave can run along it, with a
// face towards -z and one towards +z. u runs from the hoist (x = -0.5) to the fly end.
ShapeMesh cloth() {
    constexpr int kStrips = 10;
    ShapeMesh m;
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 n{0, 0, side};
        const auto first = uint16_t(m.vertices.size());
        for (int x = 0; x <= kStrips; ++x) {
            const float u = float(x) / kStrips;
            addVertex(m, {u - 0.5f, -0.5f, 0}, n, {u, 0});
            addVertex(m, {u - 0.5f, 0.5f, 0}, n, {u, 1});
        }
        for (int x = 0; x < kStrips; ++x) {
            const auto lo = uint16_t(first + 2 * x), hi = uint16_t(lo + 1);
            const auto nextLo = uint16_t(lo + 2), nextHi = uint16_t(lo + 3);
            // Seen from -z, +x runs to the right and +y up; from +z the other way round.
            if (side < 0)
                addQuad(m, lo, hi, nextHi, nextLo);
            else
                addQuad(m, lo, nextLo, nextHi, hi);
        }
    }
    return m;
}

ShapeMesh cone() {
    ShapeMesh m;
    // The slope's normal leans up by the half-angle of a cone as tall as it is wide.
    const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
    revolve(m, {{0.5f, -0.5f, 0.0f, slope}, {0.0f, 0.5f, 1.0f, slope}});
    disc(m, -0.5f, 0.5f, false);
    return m;
}

}  // namespace

bool shapeFromName(std::string_view name, Shape& shape) {
    static constexpr std::array<std::string_view, kShapeCount> kNames{
        "box", "capsule", "sphere", "cylinder", "plane", "grid", "cloth", "cone", "ball"};
    for (int i = 0; i < kShapeCount; ++i)
        if (kNames[size_t(i)] == name) {
            shape = Shape(i);
            return true;
        }
    return false;
}

ShapeMesh makeShapeMesh(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return box();
        case Shape::Sphere: {
            ShapeMesh m;
            revolve(m, capsuleProfile(0.5f, 0.0f));
            return m;
        }
        case Shape::Capsule: {
            // Total height 1 and diameter 1 leave no straight part; the object's scale shapes it.
            ShapeMesh m;
            revolve(m, capsuleProfile(0.5f, 0.0f));
            return m;
        }
        case Shape::Cylinder:
            return cylinder();
        case Shape::Plane:
            return plane();
        case Shape::Grid:
            return grid();
        case Shape::Cloth:
            return cloth();
        case Shape::Cone:
            return cone();
        case Shape::Ball: {
            ShapeMesh m;
            revolve(m, capsuleProfile(0.5f, 0.0f, 6), 10);
            return m;
        }
    }
    return {};
}

}  // namespace engine
