/*
 * Maps the tray animation counter to icon ids from one of two frame tables, chosen by xpOrLater.
 * FrameCount gives the length of the chosen table, and both TrayAnimationIcon and NextTrayFrame
 * keep the counter inside it, so they can share one counter.
 */
#include "mainwindow/TrayAnimation.h"

#include "resources/MainFrameIds.h"

namespace {

constexpr int kXpFrames[] = {IDI_TRAY_FRAME1, IDI_TRAY_FRAME2, IDI_TRAY_FRAME3};
constexpr int kOldFrames[] = {IDI_TRAY_OLD_FRAME1, IDI_TRAY_OLD_FRAME2, IDI_TRAY_OLD_FRAME3,
                              IDI_TRAY_OLD_FRAME4, IDI_TRAY_OLD_FRAME5, IDI_TRAY_OLD_FRAME6,
                              IDI_TRAY_OLD_FRAME7};

int FrameCount(bool xpOrLater) {
    return xpOrLater ? static_cast<int>(sizeof kXpFrames / sizeof kXpFrames[0])
                     : static_cast<int>(sizeof kOldFrames / sizeof kOldFrames[0]);
}

} // namespace

int TrayRestingIcon(bool xpOrLater) {
    return xpOrLater ? IDR_MAINFRAME : IDI_TRAY_OLD;
}

int TrayAnimationIcon(bool xpOrLater, int counter) {
    // Out-of-range counters show frame 0 instead of indexing past the table.
    if (counter < 0 || counter >= FrameCount(xpOrLater))
        counter = 0;
    return xpOrLater ? kXpFrames[counter] : kOldFrames[counter];
}

int NextTrayFrame(bool xpOrLater, int counter) {
    ++counter;
    // On XP and later, 2 steps to 3, which equals the frame count, so the counter wraps to 0.
    // Negative results also become 0.
    return counter >= FrameCount(xpOrLater) || counter < 0 ? 0 : counter;
}
