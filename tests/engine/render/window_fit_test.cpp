// The first window's size: the 9:16 design, shrunk to fit the screens players have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/window.hpp"

namespace {

TEST(WindowFit, KeepsTheShapeWithinNinetyPercentOfTheUsableArea) {
    const struct {
        glm::ivec2 usable, want;
    } cases[] = {
        {{1920, 1040}, {526, 936}},  // a 1080p desktop less its panel
        {{1366, 728}, {368, 655}},   // a 768-pixel laptop: 540x960 would not fit
        {{1280, 720}, {364, 648}},
        {{2560, 1400}, {540, 960}},  // room enough: the design size, never larger
        {{400, 2000}, {360, 640}},   // narrow: the width decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.x << "x" << c.usable.y);
        const glm::ivec2 got = engine::fitWindowSize({540, 960}, c.usable);
        EXPECT_EQ(got, c.want);
        EXPECT_LE(got.y, 0.9 * c.usable.y);
        EXPECT_NEAR(float(got.x) / float(got.y), 9.0f / 16.0f, 0.005f);
    }
    EXPECT_EQ(engine::fitWindowSize({540, 960}, {0, 0}), glm::ivec2(540, 960));  // no display known
}

// One build draws on either API: TIDESPRINT_GL picks it, a value it does not know is the built
// default.
TEST(GraphicsApiChoice, TheEnvironmentPicksTheApiAndAnUnknownNameKeepsTheBuiltOne) {
    const char* before = std::getenv("TIDESPRINT_GL");
    const std::string kept = before ? before : "";
    unsetenv("TIDESPRINT_GL");
    const engine::GraphicsApi built = engine::defaultGraphicsApi();
    struct Case {
        const char* value;
        engine::GraphicsApi api;
    };
    for (const Case& c :
         {Case{"gles", engine::GraphicsApi::OpenGLES30},
          Case{"gles30", engine::GraphicsApi::OpenGLES30},
          Case{"gl", engine::GraphicsApi::OpenGL33}, Case{"gl33", engine::GraphicsApi::OpenGL33},
          Case{"metal", built}, Case{"", built}}) {
        setenv("TIDESPRINT_GL", c.value, 1);
        EXPECT_EQ(engine::defaultGraphicsApi(), c.api) << c.value;
        EXPECT_EQ(engine::WindowSettings{}.api, c.api) << c.value;
    }
    if (before)
        setenv("TIDESPRINT_GL", kept.c_str(), 1);
    else
        unsetenv("TIDESPRINT_GL");
}

}  // namespace
