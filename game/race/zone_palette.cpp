#include "game/race/zone_palette.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/state/colour_blind_zones.hpp"

namespace game {

std::optional<glm::vec3> ZonePalette::colourOf(std::string_view zoneTag) {
    // Okabe and Ito's colours, kept apart by brightness too.
    if (zoneTag == "PerfectZone") return glm::vec3(0.34f, 0.71f, 0.91f);  // sky blue
    if (zoneTag == "GoodZone") return glm::vec3(0.94f, 0.89f, 0.26f);     // yellow
    if (zoneTag == "BadZone") return glm::vec3(0.84f, 0.37f, 0.0f);       // vermilion
    return std::nullopt;
}

void ZonePalette::lateUpdate() {
    if (applied_) return;
    applied_ = true;
    if (!ColourBlindZones()) return;
    for (auto* renderer : world().findObjectsOfType<engine::MeshRenderer>(true)) {
        const auto colour = colourOf(renderer->gameObject().tag());
        if (!colour) continue;
        // The zone keeps its alpha: the highlight of an acted-in zone raises it to full.
        for (auto& material : renderer->materials)
            if (material) material->setColor(glm::vec4(*colour, material->color().a));
    }
}

}  // namespace game
