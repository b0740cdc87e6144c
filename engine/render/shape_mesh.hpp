#pragma once
// The built-in unit shapes as triangle lists with normals and texture coordinates, made on the
// CPU once per shape; the scene renderer uploads them.
//
//   box       1 x 1 x 1, centred
//   sphere    diameter 1, centred
//   capsule   total height 1 and diameter 1 along y, centred
//   cylinder  height 1 along y and diameter 1, centred, with caps
//   plane     1 x 1 in xz, facing +y
//   grid      the plane cut into 64 x 64 cells, for surfaces that move (the sea's waves)
//   cloth     1 x 1 in xy, two-sided, cut into strips along x (flags that wave)
//   cone      height 1 along y and base diameter 1, centred, apex up
//   ball      a sphere of few faces, for the many small or far round things of the scenery
//
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class Shape { Box, Capsule, Sphere, Cylinder, Plane, Grid, Cloth, Cone, Ball };
inline constexpr int kShapeCount = 9;

struct ShapeVertex {
    glm::vec3 position;  // in the unit shape's own space
    glm::vec3 normal;    // unit length, outwards
    glm::vec2 uv;        // (0, 0) at the bottom left of the image as it appears on the face
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
};

bool shapeFromName(std::string_view name, Shape& shape);  // false for names that are no shape
ShapeMesh makeShapeMesh(Shape shape);

}  // namespace engine
