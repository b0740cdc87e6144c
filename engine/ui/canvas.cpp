/*
 * Keeps the list of enabled canvases and the shared world-to-screen projection, and works out how
 * canvas units map to window pixels. The enable hooks and the destructor maintain the list;
 * sizeFor() divides the viewport by the factor from scaleFor().
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Canvas::WorldToScreen& projection() {
    static Canvas::WorldToScreen project;
    return project;
}
std::vector<Canvas*>& enabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return enabledList(); }

// The search keeps a canvas from being listed twice if it is enabled again.
void Canvas::onEnable() {
    if (std::find(enabledList().begin(), enabledList().end(), this) == enabledList().end())
        enabledList().push_back(this);
}

void Canvas::onDisable() { std::erase(enabledList(), this); }

// Leaves no dangling pointer in the list.
Canvas::~Canvas() { std::erase(enabledList(), this); }

void Canvas::setWorldToScreen(WorldToScreen project) { projection() = std::move(project); }

const Canvas::WorldToScreen& Canvas::worldToScreen() { return projection(); }

float Canvas::scaleFor(glm::vec2 viewport) const {
    if (viewport.x <= 0.0f || viewport.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space makes a window twice as wide and half as tall keep a scale of one.
    const float byWidth = std::log2(viewport.x / referenceResolution.x);
    const float byHeight = std::log2(viewport.y / referenceResolution.y);
    // 0 follows the width, 1 the height. For a 1080x1920 design, a 540x1920 window gives logs -1
    // and 0, so 0.5 yields about 0.71.
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

glm::vec2 Canvas::sizeFor(glm::vec2 viewport) const {
    if (worldSpace) return size;
    return viewport / scaleFor(viewport);
}

}  // namespace engine
