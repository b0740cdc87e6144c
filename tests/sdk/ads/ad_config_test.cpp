// The shipped ad settings and what a mistake in them reads like.
#include "sdk/ads/ad_config.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/assets.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(AdConfigTest, TheShippedSettingsHoldThePolicyAndAMistakeNamesTheFileAndTheField) {
    // The asset root is a global setting, so it is set explicitly before the load and pointed back
    // at the source assets at the end, once the temporary folder has served.
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    const auto shipped = sdk::loadAdConfig();
    ASSERT_TRUE(shipped) << shipped.error();
    EXPECT_EQ(shipped->interstitialFreeRaces, 2);
    EXPECT_EQ(shipped->interstitialSpacing, 60.0f);
    EXPECT_EQ(shipped->interstitialsPerRace, 1);
    ASSERT_NE(shipped->placement(6), nullptr);
    EXPECT_FALSE(shipped->placement(6)->interstitial);  // the pause
    ASSERT_NE(shipped->placement(7), nullptr);
    EXPECT_EQ(shipped->placement(7)->dailyVideos, 5);  // the menu's coin video

    TempFolder assets;
    std::filesystem::create_directories(assets / "config");
    // The config folder is created by hand because an ofstream does not create missing
    // directories; without it the write below would fail silently and no case's text would reach
    // the loader.
    engine::Assets::setRoot(assets.path());
    struct Case {
        const char* json;
        const char* names;  // part of the error
    };
    for (const Case& c :
         {Case{R"({"interstitialSpacing": "soon"})", "field 'interstitialSpacing'"},
          Case{R"({"interstitialFreeRaces": -1})", "field 'interstitialFreeRaces': below 0"},
          Case{R"({"placements": [{"sequence": 7, "dailyVideos": -5}]})",
               "field 'placements[0]': dailyVideos is below 0"},
          Case{R"({"placements": [{"name": "Pause"}]})", "field 'placements[0]'"},
          Case{R"({"interstitialCooldown": 30})",
               "field 'interstitialCooldown': unknown setting"}}) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the load reads it. Opening it again truncates what the previous case
        // wrote.
        std::ofstream(assets / "config/ads.json") << c.json;
        const auto loaded = sdk::loadAdConfig();
        ASSERT_FALSE(loaded) << c.json;
        EXPECT_NE(loaded.error().find("config/ads.json: "), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.names), std::string::npos) << loaded.error();
    }
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
}

}  // namespace
