#pragma once
// A directional light (the sun): it shines along its object's +z with a colour and an intensity,
// and carries the scene's ambient light. A scene without one gets a default sun.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

// What the lit shader needs to know about the light of a frame.
struct SceneLighting {
    glm::vec3 direction;  // where the light travels, unit length
    glm::vec3 color;      // colour times intensity
    glm::vec3 ambient;    // light from everywhere, added to every lit surface
};

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other) = default;  // an unattached copy with the same settings
    ~Light() override;

    // --- lifecycle ---
    void onEnable() override;   // joins the lights main() chooses from
    void onDisable() override;  // leaves them

    // --- choosing ---
    static Light* main();                    // the first enabled light of the current world
    static Light* main(const World& world);  // the first enabled light of that world; or null

    // --- operations ---
    glm::vec3 direction() const;     // its object's forward
    SceneLighting lighting() const;  // this light as the frame's light

    // --- fields, as scene files name them ---
    glm::vec3 color{1.0f, 0.96f, 0.88f};     // colour of the light, 0 to 1
    float intensity = 1.0f;                  // multiplies the colour
    glm::vec3 ambient{0.30f, 0.32f, 0.38f};  // the scene's ambient light while this one is main

private:
    static std::vector<Light*>& enabledLights();
};

// The main light's, or a sun from above behind the left shoulder of a camera looking along +z.
SceneLighting sceneLighting(const World& world);

}  // namespace engine
