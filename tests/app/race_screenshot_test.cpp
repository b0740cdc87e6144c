// The race as a player sees it in the window: the sea on both sides of the track, the runner's
// shadow on the track, the grade zones ahead in their own colours, and the player's name over
// their runner. Checked by the colours of regions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/picture.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(RaceScreenshot, TheSeaTheRunnersShadowTheZonesInTheirColoursAndTheNameOverTheRunner) {
    TempFolder data;
    {
        FreshGame fresh{data};
        SaveData::Instance().ProfileName = "ANNA";
        Zorv_SaveLoad::SaveProgress();
    }
    // Level 1, the first hurdle's zones some twenty metres ahead.
    const GameShot shot =
        shootGame(data, "--seed 3 --scene MyGamePlay --autoplay perfect --frames 120");
    if (shot.noContext) GTEST_SKIP() << "no OpenGL context could be made here";
    Picture p{IMG_Load(shot.file.string().c_str())};
    ASSERT_NE(p.surface, nullptr);
    ASSERT_EQ(p.surface->h, 960);

    // Sea blue on either side of the track, from the zones down to the runners.
    auto sea = [](SDL_Color c) { return c.b > 140 && c.b > c.r + 60 && c.g > c.r; };
    EXPECT_GT(p.count(0, 450, 60, 800, sea), 60 * 350 * 9 / 10);
    EXPECT_GT(p.count(480, 450, 540, 800, sea), 60 * 350 * 9 / 10);

    const SDL_Color track = p.at(270, 560);  // lit track between the zones and the runner

    // The sun throws the player's shadow back and to the left onto the track: the track's own
    // hue, much darker than the lit track around it.
    auto shade = [&](SDL_Color c) {
        return c.r < track.r * 0.6f && c.r > 30 && c.r > c.b + 15 && c.g < c.r;
    };
    EXPECT_GT(p.count(195, 645, 270, 725, shade), 150);
    EXPECT_LT(p.count(300, 645, 375, 725, shade), 20);  // not on the sunny side

    // Each zone shows its set colour, unlit and unfogged, in the light parts of its pattern (the
    // pattern's darker parts and the planks under it shade the rest): the colour's own channels
    // lead by far.
    const struct {
        const char* zone;
        bool (*is)(SDL_Color);
    } zones[] = {{"bad", [](SDL_Color c) { return c.r > 190 && c.g < 90 && c.b < 90; }},
                 {"perfect", [](SDL_Color c) { return c.g > 190 && c.r < 110 && c.b < 110; }},
                 {"good", [](SDL_Color c) { return c.g > 170 && c.b > 170 && c.r < 90; }}};
    for (const auto& z : zones) {
        const int n = p.count(150, 380, 390, 520, z.is);
        EXPECT_GT(n, 150) << z.zone << " zone";
    }

    // The name: white letters just above the runner's head, the runner's red shirt below them.
    auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto shirt = [](SDL_Color c) { return c.r > 120 && c.g < 70 && c.b < 70; };
    EXPECT_GT(p.count(220, 570, 320, 610, white), 150);
    // Above the shoes a kicked-up heel shows; the lane's white dashes lie either side.
    EXPECT_LT(p.count(245, 630, 295, 680, white), 20);
    EXPECT_GT(p.count(220, 610, 320, 700, shirt), 40);
}

}  // namespace
