#include "engine/io/assets.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Assets, PathsBuiltFromDataStayInTheirFolder) {
    struct Case {
        const char* relative;
        const char* path;  // null: refused
    };
    const Case cases[] = {
        {"CrossPromotion/Developers/Halvane.xml", "resources/CrossPromotion/Developers/Halvane.xml"},
        {"CrossPromotion/./Icons/a.png", "resources/CrossPromotion/Icons/a.png"},
        {"CrossPromotion/../CrossPromotion/x.xml", "resources/CrossPromotion/x.xml"},
        {"../scenes/gameplay.json", nullptr},
        {"CrossPromotion/../../config/ads.json", nullptr},
        {"/etc/passwd", nullptr},
        {"CrossPromotion/..", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto path = engine::Assets::pathIn("resources", c.relative);
        if (c.path) {
            ASSERT_TRUE(path) << c.relative << ": " << path.error();
            EXPECT_EQ(*path, c.path);
        } else {
            EXPECT_FALSE(path) << c.relative << " gave " << *path;
        }
    }
}

}  // namespace
