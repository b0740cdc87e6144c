#include "engine/render/texture.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"

namespace {

using engine::Texture;

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Assets::root();
        engine::Assets::setRoot(TIDESPRINT_FIXTURES "/render");
    }
    void TearDown() override {
        Texture::clearCache();
        engine::Assets::setRoot(saved);
    }
    std::filesystem::path saved;
};

TEST_F(TextureTest, LoadsRgbaPixelsTopRowFirst) {
    using P = glm::u8vec4;
    struct Case {
        const char* path;
        int width, height;
        std::vector<P> pixels;  // row by row from the top
    };
    const Case cases[] = {
        {"textures/quad.png",
         2,
         2,
         {P(255, 0, 0, 255), P(0, 255, 0, 255), P(0, 0, 255, 255), P(255, 255, 255, 128)}},
        // No alpha in the file: opaque after loading.
        {"textures/strip.png", 3, 1, {P(10, 20, 30, 255), P(40, 50, 60, 255), P(70, 80, 90, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto t = Texture::load(c.path);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->width(), c.width);
        ASSERT_EQ(t->height(), c.height);
        EXPECT_FALSE(t->holdsPixels());  // sized from the file, decoded only when asked
        ASSERT_EQ(t->pixels().size(), size_t(c.width * c.height * 4));
        for (int i = 0; i < c.width * c.height; ++i)
            EXPECT_EQ(t->pixel(i % c.width, i / c.width), c.pixels[size_t(i)]) << i;
        EXPECT_EQ(Texture::load(c.path), t);  // cached
    }
    EXPECT_EQ(Texture::load("textures/quad.png")->name(), "quad");
}

// While a renderer draws, a picture is decoded as its scene loads, not in the first frame drawn.
TEST_F(TextureTest, WithARendererPicturesAreDecodedAsTheyLoad) {
    Texture::setDecodedOnLoad(true);
    auto t = Texture::load("textures/quad.png");
    Texture::setDecodedOnLoad(false);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->holdsPixels());
}

// Once uploaded, a file's pixels go; asked for again, they are read back from the file as they
// were. A picture made in code has no file and keeps them.
TEST_F(TextureTest, ReleasedPixelsAreReadAgainFromTheFile) {
    auto t = Texture::load("textures/quad.png");
    ASSERT_TRUE(t);
    const std::vector<uint8_t> before = t->pixels();
    t->releasePixels();
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(t->pixel(1, 1), glm::u8vec4(255, 255, 255, 128));
    EXPECT_EQ(t->pixels(), before);

    auto made = Texture::fromPixels("dot", 1, 1, {1, 2, 3, 4});
    made->releasePixels();
    EXPECT_EQ(made->pixel(0, 0), glm::u8vec4(1, 2, 3, 4));
}

TEST_F(TextureTest, UnreadableFileIsOneWarningNamingIt) {
    for (const char* path : {"textures/nowhere.png", "textures/broken.png"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_FALSE(Texture::load(path));
        EXPECT_FALSE(Texture::load(path));
        ASSERT_EQ(log.count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(path));
    }
}

}  // namespace
