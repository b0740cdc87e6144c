/*
 * Checks the text shown for a loading progress value against a table that covers rounding, the
 * early jump to full, and values outside the normal range.
 */
#include "game/ui/load_progress_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LoadProgressText, WholePercentRoundedDownAndFullFromNinetyPercent) {
    struct Case {
        float progress;
        const char* shown;
    };
    // 0.899 gives 89% because fractions are dropped, while 0.9 already counts as full. Negative
    // progress and NaN both fall back to 0%.
    const Case cases[] = {{0.0f, "0%"},    {0.009f, "0%"},
                          {0.374f, "37%"}, {0.5f, "50%"},
                          {0.899f, "89%"}, {0.9f, "100%"},
                          {0.95f, "100%"}, {1.0f, "100%"},
                          {-0.2f, "0%"},   {std::numeric_limits<float>::quiet_NaN(), "0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::loadProgressText(c.progress), c.shown) << c.progress;
}

}  // namespace
