#pragma once
// The grade zones' colours. By default they are the scene's own (red, cyan, green); with the
// colour-blind palette, a preference of the player's, they take colours that differ in
// brightness as well as hue for the common red-green blindness (vermilion, yellow, sky blue).
// Their patterns tell them apart in either palette. Applied once, after every start, so the
// level's track is built by then.
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/core/component.hpp"

namespace game {

class ZonePalette : public engine::Component {
public:
    static std::optional<glm::vec3> colourOf(std::string_view zoneTag);  // the palette's, if a zone

    // --- lifecycle ---
    void lateUpdate() override;  // the first frame: recolours the zones when the palette is on

private:
    bool applied_ = false;
};

}  // namespace game
