#include "engine/ui/font_cache.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/assets.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// An assets folder holding only the fonts a test copies into it from the shipped ones.
class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FontCache::clear();
        engine::Assets::setRoot(temp.path());
    }
    void TearDown() override {
        engine::FontCache::clear();
        engine::Assets::setRoot(saved);
    }
    void ship(const std::string& file) {
        fs::create_directories(temp / "fonts");
        fs::copy_file(fs::path(TIDESPRINT_SOURCE_ASSETS) / "fonts" / file, temp / "fonts" / file);
    }

    TempFolder temp;
    fs::path saved = engine::Assets::root();
};

TEST_F(FontCacheTest, FacesComeFromTheAssetsFontsFolderAndDrawText) {
    ship("DejaVuSans.ttf");
    TTF_Font* regular = engine::FontCache::get("DejaVuSans", false, 24);
    ASSERT_TRUE(regular);
    EXPECT_STREQ(TTF_FontFaceFamilyName(regular), "DejaVu Sans");
    // The face reads its glyphs from the stream as it needs them, long after it was opened.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(regular, "Tide Sprint ÄÖÜ", {255, 255, 255, 255});
    ASSERT_TRUE(drawn) << TTF_GetError();
    EXPECT_GT(drawn->w, 100);
    SDL_FreeSurface(drawn);

    // Without its bold file the regular face is drawn bold; a face not shipped falls back.
    TTF_Font* bold = engine::FontCache::get("DejaVuSans", true, 24);
    ASSERT_TRUE(bold);
    EXPECT_TRUE(TTF_GetFontStyle(bold) & TTF_STYLE_BOLD);
    EXPECT_EQ(engine::FontCache::get("NoSuchFace", false, 24), regular);
}

TEST_F(FontCacheTest, WithoutShippedFontsTheresNoFaceNotEvenTheSystemsOne) {
    EXPECT_FALSE(engine::FontCache::get("DejaVuSans", false, 24));
    ship("DejaVuSans-Bold.ttf");
    engine::FontCache::clear();
    TTF_Font* bold = engine::FontCache::get("DejaVuSans", true, 24);
    ASSERT_TRUE(bold);
    EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");
}

}  // namespace
