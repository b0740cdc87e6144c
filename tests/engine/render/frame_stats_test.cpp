/*
 * Feeds known frame times to the statistics and checks the figures, the limit on frames kept, and
 * clearing.
 */
#include "engine/render/frame_stats.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameStatsTest, MedianAndTailOfTheFramesKept) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.median(), 0.0);
    for (int i = 1; i <= 100; ++i) stats.add(double(i));  // 1..100 ms, in order
    EXPECT_EQ(stats.count(), 100u);
    EXPECT_DOUBLE_EQ(stats.median(), 50.5);
    // Percentiles interpolate between neighbours: index 0.99 * 99 = 98.01 lies between 99 and 100,
    // giving 99.01.
    EXPECT_NEAR(stats.p99(), 99.01, 1e-9);
    EXPECT_DOUBLE_EQ(stats.max(), 100.0);
    EXPECT_DOUBLE_EQ(stats.mean(), 50.5);
    EXPECT_NE(stats.summary().find("100 frames"), std::string::npos);

    // Once full, the oldest frames make room.
    engine::FrameStats recent(4);
    // Both 100s drop out, leaving 1 to 4.
    for (double ms : {100.0, 100.0, 1.0, 2.0, 3.0, 4.0}) recent.add(ms);
    EXPECT_EQ(recent.count(), 4u);
    EXPECT_DOUBLE_EQ(recent.max(), 4.0);
    EXPECT_DOUBLE_EQ(recent.median(), 2.5);

    // One begin and end pair adds one frame.
    stats.begin();
    stats.end();
    EXPECT_EQ(stats.count(), 101u);
    stats.clear();
    EXPECT_EQ(stats.count(), 0u);
}

}  // namespace
