// The one store behind every file loader: shared while held, read again once let go, and a
// missing file reported once.
#include "engine/io/asset_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace {

using engine::AssetCache;
using engine::LogCapture;
using engine::LogLevel;

struct Picture {
    int reads = 0;
};

TEST(AssetCacheTest, SharesWhileHeldAndReadsAgainOnceLetGo) {
    AssetCache<Picture> cache;
    int reads = 0;
    auto read = [&]() -> AssetCache<Picture>::Result {
        auto p = std::make_shared<Picture>();
        p->reads = ++reads;
        return p;
    };
    auto first = cache.get("a.png", read);
    ASSERT_TRUE(first);
    EXPECT_EQ(*cache.get("a.png", read), *first);
    EXPECT_EQ(reads, 1);
    first = {};
    EXPECT_FALSE(cache.find("a.png"));
    EXPECT_EQ((*cache.get("a.png", read))->reads, 2);
}

TEST(AssetCacheTest, AFailedReadIsNotKeptAndWarnsOncePerFile) {
    AssetCache<Picture> cache;
    LogCapture log;
    int reads = 0;
    for (int i = 0; i < 3; ++i)
        for (const std::string key : {"a.png", "b.png"}) {
            auto got = cache.get(key, [&]() -> AssetCache<Picture>::Result {
                ++reads;
                return tl::unexpected(key + " not found");
            });
            ASSERT_FALSE(got);
            cache.warnOnce(key, got.error());
        }
    EXPECT_EQ(reads, 6);  // a file that appears later is read then
    EXPECT_EQ(log.texts(LogLevel::Warning),
              (std::vector<std::string>{"a.png not found", "b.png not found"}));
    cache.clear();
    cache.warnOnce("a.png", "again");
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
}

// Each loader goes through its cache: a missing file is one warning however often it is asked
// for, until the cache is cleared.
TEST(AssetCacheTest, EveryLoaderWarnsOnceForAMissingFile) {
    const std::filesystem::path saved = engine::Assets::root();
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    struct Case {
        const char* path;
        std::function<bool(const std::string&)> load;  // true when it loaded
        std::function<void()> clear;
    };
    const Case cases[] = {
        {"textures/nowhere.png", [](const std::string& p) { return !!engine::Texture::load(p); },
         engine::Texture::clearCache},
        {"sounds/nowhere.wav", [](const std::string& p) { return !!engine::AudioClip::load(p); },
         engine::AudioClip::clearCache},
        {"materials/nowhere.json", [](const std::string& p) { return !!engine::Material::load(p); },
         engine::Material::clearCache},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(c.load(c.path));
        EXPECT_FALSE(c.load(c.path));
        ASSERT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(c.path));
        c.clear();
        EXPECT_FALSE(c.load(c.path));
        EXPECT_EQ(log.count(LogLevel::Warning), 2);
        c.clear();
    }
    engine::Assets::setRoot(saved);
}

}  // namespace
