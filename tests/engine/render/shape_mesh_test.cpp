/*
 * Checks the geometry built for each named shape: its bounds, its normals and the winding of its
 * triangles. A name is first turned into a Shape, from which the indexed mesh is made, and names
 * that stand for no shape must be refused.
 */
#include "engine/render/shape_mesh.hpp"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace {

using engine::Shape;

// Every shape: unit normals, triangles facing out, and the size the scene files assume.
TEST(ShapeMeshTest, UnitShapesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        const char* name;
        glm::vec3 min, max;  // bounds of the unit shape
    };
    const Case cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape shape;
        ASSERT_TRUE(engine::shapeFromName(c.name, shape));
        const engine::ShapeMesh mesh = engine::makeShapeMesh(shape);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Starts inside out, so that the first vertex replaces both bounds.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.min[a], 1e-3f) << "axis " << a;
            EXPECT_NEAR(hi[a], c.max[a], 1e-3f) << "axis " << a;
        }
        int inward = 0, triangles = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& d = mesh.vertices[mesh.indices[i + 2]];
            // The winding decides where this points: corners (0,0,0), (1,0,0), (0,1,0) give
            // (0,0,1). Swapping two corners turns it round.
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            // A triangle without area has no direction to test, and its zero cross product would
            // count as inward below.
            if (glm::length2(n) < 1e-12f) continue;  // the collapsed rows at the poles
            ++triangles;
            // The vertex normals are summed because on a curved shape none of them need match the
            // flat face; only the side they agree on matters.
            if (glm::dot(n, a.normal + b.normal + d.normal) <= 0) ++inward;
        }
        // Without this, a mesh whose triangles were all skipped would pass with no inward ones.
        EXPECT_GT(triangles, 0);
        EXPECT_EQ(inward, 0);
    }
}

TEST(ShapeMeshTest, PartFigureMarkersAreNoShape) {
    Shape shape;
    EXPECT_FALSE(engine::shapeFromName("Hips", shape));
    EXPECT_FALSE(engine::shapeFromName("", shape));
}

}  // namespace
