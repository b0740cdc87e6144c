#pragma once
// Scrolls a material's texture with the game clock, so a pause holds it and it goes on after.
#include <memory>

#include "engine/core/component.hpp"

namespace engine {
class Material;
}

namespace game {

class MoveMaterials : public engine::Component {
public:
    enum class MaterialType { Standard = 0, LWRP = 1 };  // "_MainTex" or "_BaseMap"
    enum class Axis { X = 0, Y = 1 };                    // scroll direction in texture space

    // --- lifecycle ---
    void start() override;   // no material given: the object's own renderer material
    void update() override;  // offset = game time × Speed

    // --- fields ---
    MaterialType materialType = MaterialType::Standard;  // which texture property to scroll
    std::shared_ptr<engine::Material> Mat;               // the material to scroll
    Axis moveAxis = Axis::X;                             // direction of the scroll
    float Speed = 0.1f;                                  // texture units per second
};

}  // namespace game
