// The grade zones' palette on the shipped test track, in a headless game over a temp folder.
#include "game/race/zone_palette.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/menus/menus_world.hpp"
#include "game/state/colour_blind_zones.hpp"

namespace {

using game::ZonePalette;

// The first zone of each grade on the track, by its colour.
glm::vec4 zoneColour(engine::World& world, const std::string& tag) {
    for (auto* r : world.findObjectsOfType<engine::MeshRenderer>(true))
        if (r->gameObject().tag() == tag && r->material()) return r->material()->color();
    ADD_FAILURE() << "no " << tag << " on the track";
    return {};
}

TEST(ZonePalette, TheStoredChoiceRecoloursEveryZoneAndKeepsItsAlpha) {
    menustest::MenusWorld w;
    game::SetColourBlindZones(true);
    ASSERT_TRUE(engine::Preferences::instance().flush());
    w.launch();  // the choice outlives the process
    ASSERT_TRUE(game::ColourBlindZones());
    ASSERT_TRUE(w.scenes().loadScene("TestTrack"));
    w.frames(2);
    for (const char* tag : {"PerfectZone", "GoodZone", "BadZone"}) {
        const glm::vec4 c = zoneColour(w.world(), tag);
        EXPECT_EQ(glm::vec3(c), *ZonePalette::colourOf(tag)) << tag;
        EXPECT_FLOAT_EQ(c.a, 0.85f) << tag;
    }

    game::SetColourBlindZones(false);
    ASSERT_TRUE(w.scenes().loadScene("TestTrack"));
    w.frames(2);
    EXPECT_EQ(glm::vec3(zoneColour(w.world(), "BadZone")), glm::vec3(0.95f, 0.2f, 0.15f));
}

}  // namespace
