#pragma once
// Draws a mesh by name with the renderer's materials. The mesh is only a name for now: one of the
// built-in shapes or a part-figure marker.
#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshName) : mesh(std::move(meshName)) {}
    MeshRenderer(const MeshRenderer& other) = default;  // Renderer's copy clones the materials

    bool isBuiltInShape() const;  // box, capsule, sphere, cylinder or plane

    std::string mesh = "box";  // a built-in shape's name or a part-figure marker
};

}  // namespace engine
