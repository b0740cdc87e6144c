// The main menu in windows of other shapes than the 9:16 design: a landscape desktop window and a
// tall phone. Nothing may be cut: the title, the top bar and the bottom row of buttons all show.
#include <gtest/gtest.h>

#include <string>

#include "support/daily_reward_claimed.hpp"
#include "support/picture.hpp"
#include "support/temp_folder.hpp"

namespace {

struct Box {
    int x0, y0, x1, y1;
};

// Where the menu's parts stand in a window of this size, window pixels.
struct Shape {
    int width, height;
    Box title, play, store, settings, bottomRow;
};

class WindowShapeScreenshot : public ::testing::TestWithParam<Shape> {};

TEST_P(WindowShapeScreenshot, ShowsTheWholeMainMenu) {
    const Shape s = GetParam();
    TempFolder data;
    data.write("SavedGame.json",
               R"({ "ProfileName": "ANNA", "ProfileCreated": true, "SelectedAvatar": 3 })");
    data.write("preferences.json", dailyRewardClaimedToday());
    const GameShot shot =
        shootGame(data, "--seed 1 --scene MyMainMenu --frames 120 --window-size " +
                            std::to_string(s.width) + "x" + std::to_string(s.height));
    if (shot.noContext) GTEST_SKIP() << "no OpenGL context could be made here";
    ASSERT_TRUE(std::filesystem::exists(shot.file));
    Picture p{IMG_Load(shot.file.string().c_str())};
    ASSERT_NE(p.surface, nullptr);
    ASSERT_EQ(p.surface->w, s.width);
    ASSERT_EQ(p.surface->h, s.height);

    auto gold = [](SDL_Color c) { return c.r > 220 && c.g > 170 && c.b < 110; };
    auto green = [](SDL_Color c) { return c.g > 170 && c.r < 120 && c.b < 120; };
    auto orange = [](SDL_Color c) { return c.r > 220 && c.g > 110 && c.g < 190 && c.b < 100; };
    auto purple = [](SDL_Color c) { return c.r > 100 && c.r < 190 && c.g < 120 && c.b > 200; };
    auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto count = [&](const Box& b, auto test) { return p.count(b.x0, b.y0, b.x1, b.y1, test); };
    const int area = s.width * s.height;  // the bigger window, the more pixels a part covers
    EXPECT_GT(count(s.title, gold), area / 300);
    EXPECT_GT(count(s.play, green), area / 100);
    EXPECT_GT(count(s.store, orange), area / 400);      // the left end of the middle row
    EXPECT_GT(count(s.settings, purple), area / 400);   // and its right end
    EXPECT_GT(count(s.bottomRow, white), area / 3000);  // the labels of RATE US .. EXIT
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeScreenshot,
                         ::testing::Values(Shape{540,
                                                 960,
                                                 {60, 110, 480, 175},
                                                 {160, 520, 380, 600},
                                                 {25, 620, 175, 675},
                                                 {365, 620, 515, 675},
                                                 {20, 705, 520, 740}},
                                           Shape{540,
                                                 1200,
                                                 {55, 110, 490, 170},
                                                 {120, 760, 420, 840},
                                                 {25, 860, 175, 915},
                                                 {365, 860, 515, 915},
                                                 {20, 940, 520, 980}},
                                           Shape{1280,
                                                 720,
                                                 {476, 82, 806, 130},
                                                 {525, 388, 755, 452},
                                                 {455, 464, 570, 508},
                                                 {710, 464, 825, 508},
                                                 {452, 525, 828, 560}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
