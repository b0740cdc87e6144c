#include "engine/ui/canvas.hpp"

#include <algorithm>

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

void Canvas::onEnable() {
    if (std::find(enabledList().begin(), enabledList().end(), this) == enabledList().end())
        enabledList().push_back(this);
}

void Canvas::onDisable() { std::erase(enabledList(), this); }

Canvas::~Canvas() { std::erase(enabledList(), this); }

void Canvas::setWorldToScreen(WorldToScreen project) { projection() = std::move(project); }

const Canvas::WorldToScreen& Canvas::worldToScreen() { return projection(); }

float Canvas::scaleFor(glm::vec2 viewport) const {
    if (viewport.x <= 0.0f || viewport.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // The whole design always fits: the smaller of the two scales, and the canvas grows along
    // the other axis. Any blend towards the larger one (match) would cut the design off on a
    // landscape or a taller phone window; on the design's own shape all of them agree.
    return std::min(viewport.x / referenceResolution.x, viewport.y / referenceResolution.y);
}

glm::vec2 Canvas::sizeFor(glm::vec2 viewport) const {
    if (worldSpace) return size;
    return viewport / scaleFor(viewport);
}

}  // namespace engine
