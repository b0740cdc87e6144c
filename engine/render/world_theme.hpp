#pragma once
// The look of a level's world: the sky, the sun, the fog and the sea's tint. It is put on when its
// object is switched on (the level that is raced), onto the main camera, the main light and the
// sea's renderer; whatever of those is missing is left as it is.
//
//   { "type": "WorldTheme", "sea": { "ref": "Levels/Level03/Track/Sea", "component": "MeshRenderer"
//   },
//     "skyTop": [0.2, 0.3, 0.6], "skyBottom": [1, 0.6, 0.4], "sunColor": [1, 0.7, 0.45], ... }
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class MeshRenderer;

class WorldTheme : public Component {
public:
    // --- lifecycle ---
    void onEnable() override;  // puts the theme on
    void apply();              // the same, at any time

    // --- fields, as scene files name them ---
    MeshRenderer* sea = nullptr;                     // the sea's surface, tinted by waterTint
    glm::vec3 skyTop{0.33f, 0.60f, 0.88f};           // sky at the top of the screen
    glm::vec3 skyBottom{0.80f, 0.91f, 0.98f};        // sky at the horizon
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};          // the sun's light
    float sunIntensity = 1.0f;                       // multiplies sunColor
    glm::vec3 ambient{0.30f, 0.32f, 0.38f};          // light from everywhere
    float fogStart = 40.0f;                          // distance where the haze begins
    float fogEnd = 300.0f;                           // distance where only haze is left
    glm::vec4 waterTint{0.06f, 0.36f, 0.55f, 1.0f};  // the sea's colour
};

}  // namespace engine
