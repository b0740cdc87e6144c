/*
 * Parsing --headless together with --screenshot must fail with an error naming both options, while
 * --screenshot with --frames parses, and the help text has to state the exclusion.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, AScreenshotNeedsTheWindowAndHelpSaysSo) {
    const auto both = app::parseOptions({"--headless", "--screenshot", "shot.png"});
    ASSERT_FALSE(both);
    EXPECT_NE(both.error().find("--screenshot needs the window"), std::string::npos);
    EXPECT_NE(both.error().find("--headless"), std::string::npos);
    EXPECT_TRUE(app::parseOptions({"--screenshot", "shot.png", "--frames", "3"}));
    EXPECT_NE(app::usage().find("not with --headless"), std::string::npos);
}

}  // namespace
