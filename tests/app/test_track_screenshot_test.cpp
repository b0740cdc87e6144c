// The executable draws the test track: a screenshot taken as a player would see it, checked by
// the colours of regions (no golden image).
#include <gtest/gtest.h>

#include <string>

#include "support/picture.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(TestTrackScreenshot, ShowsTheTrackAndThreeRunnersInTheirSkinsFromBehind) {
    TempFolder data;
    const GameShot shot =
        shootGame(data, "--seed 1 --scene TestTrack --autoplay perfect --frames 300");
    if (shot.noContext) GTEST_SKIP() << "no OpenGL context could be made here";
    ASSERT_TRUE(std::filesystem::exists(shot.file));
    Picture p{IMG_Load(shot.file.string().c_str())};
    ASSERT_NE(p.surface, nullptr);
    ASSERT_EQ(p.surface->w, 540);
    ASSERT_EQ(p.surface->h, 960);

    auto sky = [](SDL_Color c) { return c.b > 180 && c.b > c.r + 40; };
    auto track = [](SDL_Color c) { return c.r > 180 && c.g > 100 && c.g < 190 && c.b < 140; };
    auto red = [](SDL_Color c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    auto blue = [](SDL_Color c) { return c.b > 150 && c.r < 110 && c.b > c.g + 30; };
    auto green = [](SDL_Color c) { return c.g > 120 && c.r < 100 && c.b < 120; };
    auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    EXPECT_GT(p.count(0, 0, 540, 150, sky), 540 * 150 * 6 / 10);   // sky above
    EXPECT_GT(p.count(100, 25, 440, 90, white), 400);              // the title over it
    EXPECT_LT(p.count(100, 300, 440, 360, white), 50);             // and nowhere else up there
    EXPECT_GT(p.count(180, 850, 360, 960, track), 180 * 110 / 2);  // the track below the player
    // The player runs in the middle, in red; the left AI in blue and the right AI in green beside
    // it.
    EXPECT_GT(p.count(200, 560, 340, 760, red), 100);
    EXPECT_GT(p.count(0, 650, 200, 900, blue), 100);
    EXPECT_GT(p.count(340, 650, 540, 900, green), 100);
}

}  // namespace
