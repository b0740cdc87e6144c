#pragma once
// The root of a UI: everything below it is laid out in canvas units and drawn over the 3D view.
//
// A screen canvas covers the window. Its units follow a reference resolution: the window scale is
// the smaller of width and height over the design's, so a 1080x1920 design shows whole on any
// window and the canvas grows sideways (landscape) or lengthwise (a tall phone) instead of
// cutting. A world-space canvas is a small rect of `size` units at the same scale, centred on
// where its object appears on screen.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Canvas : public Component {
public:
    // Window pixels (origin top left) of a world point, or nothing when it is not in view.
    using WorldToScreen = std::function<std::optional<glm::vec2>(glm::vec3)>;
    static void setWorldToScreen(
        WorldToScreen project);  // the renderer's camera; empty hides world canvases
    static const WorldToScreen& worldToScreen();  // the projection in use

    // The canvases that are active and enabled, in the order they became so; kept by their
    // enable hooks, so the UI never searches the scene for them.
    static const std::vector<Canvas*>& enabledCanvases();
    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;

    float scaleFor(glm::vec2 viewport) const;     // window pixels per canvas unit
    glm::vec2 sizeFor(glm::vec2 viewport) const;  // the canvas rect's size in canvas units

    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // the design size in canvas units
    float match = 0.5f;       // read from scene files; the scale no longer blends by it (see above)
    int sortingOrder = 0;     // higher draws later, on top
    bool worldSpace = false;  // follows its object's screen position
    glm::vec2 size{300.0f, 100.0f};  // world-space rect, canvas units
};

}  // namespace engine
