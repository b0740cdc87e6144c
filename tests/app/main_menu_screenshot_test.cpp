// The executable draws the main menu of a player with a profile: a screenshot checked by the
// colours of regions (no golden image).
#include <gtest/gtest.h>

#include <string>

#include "support/daily_reward_claimed.hpp"
#include "support/picture.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(MainMenuScreenshot, ShowsTitleRunnerOnItsPodiumTheGiftAndThePoppedInButtons) {
    TempFolder data;
    data.write("SavedGame.json",
               R"({ "ProfileName": "ANNA", "ProfileCreated": true, "SelectedAvatar": 3 })");
    data.write("preferences.json", dailyRewardClaimedToday());
    const GameShot shot = shootGame(data, "--seed 1 --scene MyMainMenu --frames 120");
    if (shot.noContext) GTEST_SKIP() << "no OpenGL context could be made here";
    ASSERT_TRUE(std::filesystem::exists(shot.file));
    Picture p{IMG_Load(shot.file.string().c_str())};
    ASSERT_NE(p.surface, nullptr);
    ASSERT_EQ(p.surface->w, 540);
    ASSERT_EQ(p.surface->h, 960);

    auto gold = [](SDL_Color c) { return c.r > 220 && c.g > 170 && c.b < 110; };
    auto red = [](SDL_Color c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    auto green = [](SDL_Color c) { return c.g > 170 && c.r < 120 && c.b < 120; };
    auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    EXPECT_GT(p.count(60, 110, 480, 175, gold), 3000);    // the title
    EXPECT_GT(p.count(420, 45, 480, 85, gold), 150);      // the coin count, top right
    EXPECT_GT(p.count(100, 40, 200, 75, white), 150);     // the profile's name, top left
    EXPECT_GT(p.count(230, 285, 310, 345, red), 1000);    // the first runner's jersey
    EXPECT_GT(p.count(160, 520, 380, 600, green), 8000);  // PLAY, popped in
    EXPECT_GT(p.count(200, 540, 340, 580, white), 400);   // with its label
    EXPECT_GT(p.count(45, 270, 135, 350, red), 2000);     // the hourly gift, left of the runner
}

}  // namespace
