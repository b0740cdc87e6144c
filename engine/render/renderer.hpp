#pragma once
// Base of components that draw their object with materials. Each renderer holds its own material
// instances: instances taken from shared files are cloned, so recolouring one runner never
// recolours another.
#include <memory>
#include <string>
#include <tl/expected.hpp>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Material;

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);  // same settings, with clones of its materials

    Material* material() const;                  // the first material; null when there is none
    void setMaterial(const Material& material);  // a copy becomes the only material
    void addMaterial(const Material& material);  // a copy goes after the others
    // Fresh instances of material files, replacing the list; on an error the list stays as it was.
    tl::expected<void, std::string> loadMaterials(const std::vector<std::string>& paths);

    std::vector<std::shared_ptr<Material>> materials;  // its own instances, one per submesh
    bool castShadows = true;                           // drawn into the shadow map
};

}  // namespace engine
