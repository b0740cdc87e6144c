/*
 * Recognises the five built-in shape names by exact, case-sensitive comparison, so "Box" or a
 * part-figure marker gives false.
 */
#include "engine/render/mesh_renderer.hpp"

#include <array>
#include <string_view>

namespace engine {

bool MeshRenderer::isBuiltInShape() const {
    static constexpr std::array<std::string_view, 5> kShapes{"box", "capsule", "sphere", "cylinder",
                                                             "plane"};
    for (std::string_view s : kShapes)
        if (mesh == s) return true;
    return false;
}

}  // namespace engine
