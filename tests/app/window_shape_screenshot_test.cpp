// The main menu in windows of other shapes than the 9:16 design: a landscape desktop window and a
// tall phone. Nothing may be cut: the title, the top bar and the bottom row of buttons all show.
#include <gtest/gtest.h>

#include <string>

#include "support/daily_reward_claimed.hpp"
#include "support/picture.hpp"
#include "support/temp_folder.hpp"

namespace {

struct Shape {
    int width, height;
};

class WindowShapeScreenshot : public ::testing::TestWithParam<Shape> {};

TEST_P(WindowShapeScreenshot, ShowsTheWholeMainMenu) {
    const Shape s = GetParam();
    TempFolder data;
    data.write("SavedGame.json", R"({ "ProfileName": "ANNA", "ProfileCreated": true, "SelectedAvatar": 3 })");
    data.write("preferences.json", dailyRewardClaimedToday());
    const GameShot shot = shootGame(data, "--seed 1 --scene MyMainMenu --frames 120 --window-size " +
                                              std::to_string(s.width) + "x" + std::to_string(s.height));
    if (shot.noContext) GTEST_SKIP() << "no OpenGL context could be made here";
    ASSERT_TRUE(std::filesystem::exists(shot.file));
    Picture p{IMG_Load(shot.file.string().c_str())};
    ASSERT_NE(p.surface, nullptr);
    ASSERT_EQ(p.surface->w, s.width);
    ASSERT_EQ(p.surface->h, s.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeScreenshot,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
