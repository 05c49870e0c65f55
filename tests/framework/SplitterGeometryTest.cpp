#include "framework/SplitterGeometry.h"

#include <gtest/gtest.h>

TEST(SplitterGeometry, ClampKeepsBothMinimumsAndTheBar) {
    SplitterMetrics m{4, 50, 30};
    struct Case {
        int pos, extent, expected;
    } cases[] = {
        {100, 500, 100}, // inside: unchanged
        {10, 500, 50},   // below the first minimum
        {480, 500, 466}, // 500 - 4 - 30
        {-20, 500, 50},  // negative
        {60, 70, 36},    // too small for both: the second pane's minimum wins
        {60, 20, 0},     // smaller than the minimums together: never negative
        {5, 2, 0},       // smaller than the bar
        {5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampSplitterPos(c.pos, c.extent, m), c.expected) << c.pos << "/" << c.extent;
}

TEST(SplitterGeometry, SplitRectsTileTheArea) {
    SplitterMetrics m{5, 20, 20};
    CPaneRect area{10, 20, 410, 320};
    SplitRects lr = SplitPaneRects(area, SplitOrientation::LeftRight, 150, m);
    EXPECT_EQ(lr.first, (CPaneRect{10, 20, 160, 320}));
    EXPECT_EQ(lr.bar, (CPaneRect{160, 20, 165, 320}));
    EXPECT_EQ(lr.second, (CPaneRect{165, 20, 410, 320}));

    SplitRects tb = SplitPaneRects(area, SplitOrientation::TopBottom, 1000, m);
    EXPECT_EQ(tb.first, (CPaneRect{10, 20, 410, 295})); // clamped: 300 - 5 - 20
    EXPECT_EQ(tb.bar, (CPaneRect{10, 295, 410, 300}));
    EXPECT_EQ(tb.second, (CPaneRect{10, 300, 410, 320}));

    // A collapsed area gives empty, never inverted, panes.
    SplitRects none = SplitPaneRects(CPaneRect{0, 0, 0, 100}, SplitOrientation::LeftRight, 50, m);
    EXPECT_TRUE(none.first.IsEmpty());
    EXPECT_TRUE(none.second.IsEmpty());
    EXPECT_GE(none.second.Width(), 0);
}

TEST(SplitterGeometry, ScaleAndDrag) {
    EXPECT_EQ(ScaleSplitterPos(200, 800, 400), 100);
    EXPECT_EQ(ScaleSplitterPos(200, 0, 400), 200);
    EXPECT_EQ(ScaleSplitterPos(30000, 60000, 60000), 30000); // no overflow on the product
    SplitterMetrics m{4, 10, 10};
    EXPECT_EQ(DragSplitterPos(150, 2, 300, m), 148);
    EXPECT_EQ(DragSplitterPos(5, 2, 300, m), 10);
    EXPECT_EQ(DragSplitterPos(400, 2, 300, m), 286);
}

TEST(SplitterGeometry, ProportionalPositionStartsFromTheChosenOne) {
    SplitterMetrics m{4, 50, 50};
    struct Case {
        int pos, chosenExtent, extent, expected;
    } cases[] = {
        {300, 1000, 500, 150},  // half the size, half the position
        {300, 1000, 2000, 600}, // and back up
        {300, 0, 500, 300},     // no extent known: as chosen
        {300, 1000, 120, 50},   // 36 is below the first minimum
        {900, 1000, 400, 346},  // 360 leaves too little for the second pane
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProportionalSplitterPos(c.pos, c.chosenExtent, c.extent, m), c.expected)
            << c.pos << "@" << c.chosenExtent << "->" << c.extent;
    // Shrinking to a sliver and growing back loses nothing: each size scales the chosen pos.
    EXPECT_EQ(ProportionalSplitterPos(300, 1000, 1000, m), 300);
}

TEST(SplitterGeometry, PaneTitleAndFrameView) {
    CPaneRect title, client;
    SplitPaneTitle(CPaneRect{0, 10, 200, 110}, 20, title, client);
    EXPECT_EQ(title, (CPaneRect{0, 10, 200, 30}));
    EXPECT_EQ(client, (CPaneRect{0, 30, 200, 110}));
    SplitPaneTitle(CPaneRect{0, 10, 200, 20}, 20, title, client); // shorter than the strip
    EXPECT_EQ(title.bottom, 20);
    EXPECT_TRUE(client.IsEmpty());

    EXPECT_EQ(FrameViewRect(CPaneRect{0, 0, 800, 600}, 50, 20), (CPaneRect{0, 50, 800, 580}));
    EXPECT_EQ(FrameViewRect(CPaneRect{0, 0, 800, 60}, 50, 20), (CPaneRect{0, 50, 800, 50}));
}

TEST(SplitterGeometry, StatusPaneEdges) {
    EXPECT_EQ(StatusPaneEdges({380, 100}, 763), (std::vector<int>{380, -1}));
    EXPECT_EQ(StatusPaneEdges({100, 50, 0}, 400), (std::vector<int>{100, 150, -1}));
    // Narrower than the fixed panes: they are cut at the bar's width.
    EXPECT_EQ(StatusPaneEdges({380, 100, 0}, 200), (std::vector<int>{200, 200, -1}));
    EXPECT_EQ(StatusPaneEdges({10}, 200), (std::vector<int>{-1}));
    EXPECT_TRUE(StatusPaneEdges({}, 200).empty());
}
