/*
 * Checks that each scene turns into its name and back, and that anything else is refused.
 */
#include "game/state/scenes.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ScenesTest, NamesAreTheMemberNamesAndParseBack) {
    const std::pair<Scenes, std::string_view> table[] = {
        {Scenes::MySplashScreen, "MySplashScreen"},
        {Scenes::MyMainMenu, "MyMainMenu"},
        {Scenes::MyLevelSelection, "MyLevelSelection"},
        {Scenes::MyPlayerSelection, "MyPlayerSelection"},
        {Scenes::MyGamePlay, "MyGamePlay"},
    };
    for (const auto& [scene, name] : table) {
        EXPECT_EQ(sceneName(scene), name);
        EXPECT_EQ(parseScene(name), scene);
    }
    // Parsing is exact: case, a trailing space and a number in place of a name all count.
    for (std::string_view wrong : {"mymainmenu", "", "1", "MyGamePlay "})
        EXPECT_FALSE(parseScene(wrong)) << wrong;
    // One past the five scenes, so it has no name.
    EXPECT_EQ(sceneName(static_cast<Scenes>(5)), "");
}

}  // namespace
