// The tray animation's frames: three icons on current shells, seven on older ones, walked in
// order and started again after the last; the resting icon of each.
#include "mainwindow/TrayAnimation.h"
#include "resources/MainFrameIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Walk(bool xp, int steps) {
    std::vector<int> icons;
    int counter = 0;
    for (int i = 0; i < steps; ++i) {
        icons.push_back(TrayAnimationIcon(xp, counter));
        counter = NextTrayFrame(xp, counter);
    }
    return icons;
}

TEST(TrayAnimation, FramesGoRoundInOrder) {
    EXPECT_EQ(Walk(true, 7), (std::vector<int>{261, 262, 263, 261, 262, 263, 261}));
    EXPECT_EQ(Walk(false, 9), (std::vector<int>{277, 279, 281, 283, 285, 287, 289, 277, 279}));
}

TEST(TrayAnimation, RestingIconsAndStrayCounters) {
    EXPECT_EQ(TrayRestingIcon(true), IDR_MAINFRAME);
    EXPECT_EQ(TrayRestingIcon(false), IDI_TRAY_OLD);
    // A counter left from the other frame set starts the walk again.
    EXPECT_EQ(TrayAnimationIcon(true, 5), 261);
    EXPECT_EQ(NextTrayFrame(true, 5), 0);
    EXPECT_EQ(TrayAnimationIcon(false, -1), 277);
}

} // namespace
