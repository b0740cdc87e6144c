#pragma once
// The look of a level's world: the sky with its clouds, the sun, the fog and the water's tint. It
// is put on when its object is switched on (the level that is raced), onto the main camera, the
// main light (its colour and where it stands) and every water surface of its object (the sea and
// the pools of the track); whatever of those is missing is left as it is.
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
    glm::vec4 waterTint{0.06f, 0.36f, 0.55f, 1.0f};  // the water's colour; pools keep their alpha
    glm::vec2 sunAngles{50.0f, -30.0f};              // the sun's pitch down and turn, degrees
    int clouds = 6;                                  // how many drift over the horizon
    glm::vec4 cloudColor{1.0f, 1.0f, 1.0f, 0.85f};   // alpha: how solid they are

private:
    void tintWater(GameObject& object);  // every water surface at or below object
};

}  // namespace engine
