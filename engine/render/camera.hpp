#pragma once
// The eye the scene is drawn from: its object's position and rotation (looking along the
// object's +z, +x to the right of the screen, +y up), a vertical field of view, the clip planes,
// the sky behind everything (a gradient, the sun's disc in the main light's direction and clouds)
// and distance fog.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other) = default;  // an unattached copy with the same settings
    ~Camera() override;

    // --- lifecycle ---
    void onEnable() override;   // joins the cameras main() chooses from
    void onDisable() override;  // leaves them

    // --- choosing ---
    // The enabled camera on an object tagged "MainCamera", else the first enabled one; only
    // cameras of the current world count. Null when there is none.
    static Camera* main();
    static Camera* main(const World& world);  // the same among that world's cameras

    // --- matrices (left-handed: view space looks along +z) ---
    glm::mat4 viewMatrix() const;                    // world to view, ignoring scale
    glm::mat4 projectionMatrix(float aspect) const;  // view to clip, OpenGL depth -1..1
    glm::mat4 viewProjection(float aspect) const;    // both, in the order they apply
    // A world point in pixels of a viewport of the given size, (0, 0) at the top left; z is its
    // distance in front of the camera along the view direction (negative: behind it).
    glm::vec3 worldToScreen(glm::vec3 point, glm::vec2 viewport) const;

    // --- fields, as scene files name them ---
    float fieldOfView = 60.0f;                        // vertical, in degrees
    float nearClip = 0.1f;                            // nearest distance drawn
    float farClip = 300.0f;                           // farthest distance drawn
    glm::vec3 backgroundTop{0.33f, 0.60f, 0.88f};     // sky colour at the top of the screen
    glm::vec3 backgroundBottom{0.80f, 0.91f, 0.98f};  // sky colour at the bottom of the screen
    bool fog = true;                                  // far things fade out
    bool fogFromSky = true;                           // fade into the sky behind each pixel
    glm::vec3 fogColor{0.80f, 0.91f, 0.98f};          // fade colour when not from the sky
    float fogStart = 40.0f;                           // distance where the fade begins
    float fogEnd = 300.0f;                            // distance where only fog is left
    float sunSize = 2.2f;                             // the sun disc's radius in degrees; 0: none
    int clouds = 0;                                   // clouds drifting low over the horizon
    glm::vec4 cloudColor{1.0f, 1.0f, 1.0f, 0.85f};    // alpha: how solid they are

private:
    static std::vector<Camera*>& enabledCameras();
};

}  // namespace engine
