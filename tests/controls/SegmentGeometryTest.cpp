// The segmented progress bar's fill as a table: whole segments and the part of the next one.
#include "controls/SegmentGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(SegmentGeometry, Fill) {
    const struct {
        int position;
        int lastFull;
        double partial;
    } kCases[] = {
        {0, -1, 0}, {5, -1, 5},  {10, 0, 0},  {50, 4, 0},  {55, 4, 5},
        {99, 8, 9}, {100, 9, 0}, {-5, -1, 0}, {150, 9, 0},
    };
    for (const auto& c : kCases) {
        const CSegmentFill fill = ComputeSegmentFill(c.position, 0, 100, 10, 10.0);
        EXPECT_EQ(fill.lastFull, c.lastFull) << c.position;
        EXPECT_NEAR(fill.partial, c.partial, 1e-9) << c.position;
    }
    EXPECT_EQ(ComputeSegmentFill(5, 0, 0, 10, 10.0).lastFull, -1); // empty range
    EXPECT_DOUBLE_EQ(SegmentWidth(110, 10, 1), 10.0);
    EXPECT_DOUBLE_EQ(SegmentWidth(5, 10, 1), 0.0);
}

} // namespace
