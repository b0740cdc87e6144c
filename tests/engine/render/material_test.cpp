/*
 * Checks how a material is read from JSON, given as text or as a path, and what the caller learns
 * when that fails. Parsing and the shared load hand back a result that carries the error text,
 * while the plain load yields nothing and logs a warning. The values expected of the file tests
 * come from the fixture's assets, so the two must change together.
 */
#include "engine/render/material.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/texture.hpp"
#include "render_fixture_assets.hpp"

namespace {

using engine::Material;

using MaterialTest = RenderFixtureAssets;

TEST_F(MaterialTest, LoadsAFileWithItsTextureAndOffset) {
    auto m = Material::load("materials/runner_red.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "RunnerRed");
    EXPECT_EQ(m->shader(), engine::ShaderKind::Lit);
    EXPECT_EQ(m->color(), glm::vec4(1, 0.2f, 0.2f, 1));
    ASSERT_TRUE(m->texture("_MainTex"));
    EXPECT_EQ(m->texture("_MainTex")->pixel(1, 1), glm::u8vec4(255, 255, 255, 128));
    EXPECT_EQ(m->textureOffset("_MainTex"), glm::vec2(0.5f, 0));
    // The texture has a pixel of alpha 128, yet the material stays opaque: alpha in a texture does
    // not make it transparent by itself.
    EXPECT_FALSE(m->transparent());
}

TEST_F(MaterialTest, OffsetGoesToTheTextureTheMaterialUses) {
    // The offset and scale name no texture in the file. With only _BaseMap given, they must land
    // there and not on _MainTex.
    auto m = Material::parse(R"({"shader": "unlit", "textures": {"_BaseMap": "textures/strip.png"},
                                 "offset": [0, 0.25], "scale": [2, 1], "transparent": true})",
                             "materials/water.json");
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m->name(), "water");  // named after its file when the file does not say
    EXPECT_EQ(m->mainTextureProperty(), "_BaseMap");
    EXPECT_EQ(m->mainTexture(), m->texture("_BaseMap"));
    EXPECT_EQ(m->textureOffset("_BaseMap"), glm::vec2(0, 0.25f));
    EXPECT_EQ(m->textureScale("_BaseMap"), glm::vec2(2, 1));
    EXPECT_TRUE(m->transparent());
    EXPECT_EQ(m->shader(), engine::ShaderKind::Unlit);
}

TEST_F(MaterialTest, FileErrorsNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;  // what the message must name
    };
    // Wrong types, wrong counts, unknown fields and broken JSON all fail. The colour with 255 in
    // it has the right four numbers, so it is their size that is refused. The misspelt 'colour'
    // must be an error, or the file would load with its colour silently ignored.
    const Case cases[] = {
        {R"({"name": 3})", "'name'"},
        {R"({"shader": "pbr"})", "'shader'"},
        {R"({"color": "red"})", "'color'"},
        {R"({"color": [255, 128, 0, 255]})", "'color'"},
        {R"({"color": [1, 0]})", "'color'"},
        {R"({"colors": {"_EmissionColor": [2, 0, 0]}})", "'colors._EmissionColor'"},
        {R"({"textures": {"_MainTex": 5}})", "'textures._MainTex'"},
        {R"({"textures": {"_MainTex": "textures/nowhere.png"}})", "'textures._MainTex'"},
        {R"({"textures": {"_MainTex": "textures/broken.png"}})", "'textures._MainTex'"},
        {R"({"offset": [1]})", "'offset'"},
        {R"({"scale": "big"})", "'scale'"},
        {R"({"transparent": "yes"})", "'transparent'"},
        {R"({"waves": -1})", "'waves'"},
        {R"({"waves": "high"})", "'waves'"},
        {R"({"colour": [1, 1, 1, 1]})", "'colour'"},
        {R"({"color": [1, 1, 1, 1],})", "not valid JSON"},
        {R"([1, 2])", "expected an object"},
    };
    engine::LogCapture log;  // the broken texture also warns; keep it out of the test output
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The text is passed in directly; the path is there for the message to name.
        auto m = Material::parse(c.json, "materials/bad.json");
        ASSERT_FALSE(m);
        EXPECT_NE(m.error().find("materials/bad.json"), std::string::npos) << m.error();
        EXPECT_NE(m.error().find(c.field), std::string::npos) << m.error();
    }
}

TEST_F(MaterialTest, FileWithAMissingTextureLoadsNothingAndSaysWhy) {
    engine::LogCapture log;
    EXPECT_FALSE(Material::load("materials/missing_texture.json"));
    EXPECT_FALSE(Material::load("materials/missing_texture.json"));
    // Two failed loads, one warning: a caller that keeps asking does not flood the log.
    ASSERT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("materials/missing_texture.json"));
    EXPECT_TRUE(log.contains("textures._BaseMap"));
    auto missingFile = Material::loadShared("materials/nowhere.json");
    ASSERT_FALSE(missingFile);
    EXPECT_NE(missingFile.error().find("materials/nowhere.json"), std::string::npos);
}

}  // namespace
