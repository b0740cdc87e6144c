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

float distance(SDL_Color a, SDL_Color b) {
    const float dr = float(a.r) - float(b.r), dg = float(a.g) - float(b.g),
                db = float(a.b) - float(b.b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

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

    // Each zone is its set colour laid at 0.85 over the track, with no fog or light on it.
    auto laid = [&](float r, float g, float b) {
        auto mix = [](Uint8 under, float over) {
            return Uint8(std::lround(under * 0.15f + over * 255 * 0.85f));
        };
        return SDL_Color{mix(track.r, r), mix(track.g, g), mix(track.b, b), 255};
    };
    const struct {
        const char* zone;
        SDL_Color colour;
    } zones[] = {{"bad", laid(0.95f, 0.2f, 0.15f)},
                 {"perfect", laid(0.2f, 0.95f, 0.25f)},
                 {"good", laid(0.1f, 0.85f, 0.95f)}};
    for (const auto& z : zones) {
        const int n =
            p.count(150, 380, 390, 520, [&](SDL_Color c) { return distance(c, z.colour) < 14.0f; });
        EXPECT_GT(n, 400) << z.zone << " zone";
    }

    // The name: white letters just above the runner's head, the runner's red shirt below them.
    auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto shirt = [](SDL_Color c) { return c.r > 120 && c.g < 70 && c.b < 70; };
    EXPECT_GT(p.count(220, 570, 320, 610, white), 150);
    EXPECT_LT(p.count(220, 630, 320, 680, white), 20);  // above the shoes a kicked-up heel shows
    EXPECT_GT(p.count(220, 610, 320, 700, shirt), 40);
}

}  // namespace
