// What a restart takes back from the settings, kept usable: splitter positions that would leave
// a pane shut or a sliver, and window placements that are minimised, tiny or off the screen.
#include "mainwindow/RestoredBounds.h"

#include <gtest/gtest.h>

TEST(RestoredBounds, SplitterPositionsLeaveBothPanesUsable) {
    const struct {
        int saved, extent, bar, expected;
    } cases[] = {
        {200, 763, 4, 200},                     // a sensible position stays
        {0, 763, 4, 126},                       // the first pane shut: a sixth of the room
        {50, 450, 4, 100},                      // the item list of about 50 pixels: at least 100
        {5000, 763, 4, 633},                    // past the window: the second pane keeps its share
        {-30, 763, 4, 126},  {120, 150, 4, 73}, // a small window: both panes get half
        {300, 0, 4, 300},                       // no size yet: kept as saved
        {300, 3, 4, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoredSplitterPos(c.saved, c.extent, c.bar), c.expected)
            << c.saved << " in " << c.extent;
    EXPECT_EQ(LeastRestoredPane(0), 0);
    EXPECT_EQ(LeastRestoredPane(1200), 200);
}

TEST(RestoredBounds, PlacementsComeBackShownOfAUsableSizeOnTheScreen) {
    const PlacementArea screen = {0, 0, 1280, 1024};
    struct Case {
        int flags, show;
        int left, top, right, bottom;
        int wantShow;
        int wantLeft, wantTop, wantRight, wantBottom;
    };
    const Case cases[] = {
        // As saved: a normal window in the middle, and the design's own example.
        {0, 1, 125, 80, 888, 671, 1, 125, 80, 888, 671},
        {2, 1, 100, 100, 900, 700, 1, 100, 100, 900, 700},
        // Minimised or hidden: shown normal, or maximised when it was maximised before.
        {0, 2, 125, 80, 888, 671, 1, 125, 80, 888, 671},
        {2, 0, 125, 80, 888, 671, 3, 125, 80, 888, 671},
        // A sliver at the corner of the screen: grown and moved onto it.
        {0, 1, 1270, 1010, 1280, 1014, 1, 880, 724, 1280, 1024},
        // Larger than the screen, and above it.
        {0, 1, -50, -400, 2000, 1500, 1, 0, 0, 1280, 1024},
    };
    for (const Case& c : cases) {
        WindowPlacementValues saved;
        saved.flags = c.flags;
        saved.showCommand = c.show;
        saved.left = c.left;
        saved.top = c.top;
        saved.right = c.right;
        saved.bottom = c.bottom;
        const WindowPlacementValues shown = RestoredPlacement(saved, screen);
        SCOPED_TRACE(WindowPlacementToString(saved));
        EXPECT_EQ(shown.showCommand, c.wantShow);
        EXPECT_EQ(shown.left, c.wantLeft);
        EXPECT_EQ(shown.top, c.wantTop);
        EXPECT_EQ(shown.right, c.wantRight);
        EXPECT_EQ(shown.bottom, c.wantBottom);
    }
}
