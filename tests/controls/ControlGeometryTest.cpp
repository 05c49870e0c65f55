// Image-button strips and nine-grid, colour-picker entries and layout, the property sheet's
// layout and the etched line's orientation.
#include "controls/ColorPickerModel.h"
#include "controls/ImageButtonGeometry.h"
#include "controls/SheetLayout.h"

#include <gtest/gtest.h>

TEST(ImageButtonGeometry, StripFramesAndCorners) {
    // A 60-pixel strip of 5 frames: 12-pixel frames with 3-pixel corners.
    EXPECT_EQ(StripFrame(60, 20, 5, 0), (CPaneRect{0, 0, 12, 20}));
    EXPECT_EQ(StripFrame(60, 20, 5, 4), (CPaneRect{48, 0, 60, 20}));
    // In these numbers each margin is a quarter of its side: 12 / 4 = 3 and 20 / 4 = 5.
    NineGridMargins m = DefaultMargins(12, 20);
    EXPECT_EQ(m.left, 3);
    EXPECT_EQ(m.right, 3);
    EXPECT_EQ(m.top, 5);
    // A Hot image needs a fifth frame in the strip and a Focused image a fourth.
    EXPECT_TRUE(StripHasImage(5, ButtonImage::Hot));
    EXPECT_FALSE(StripHasImage(4, ButtonImage::Hot));
    EXPECT_TRUE(StripHasImage(4, ButtonImage::Focused));
    EXPECT_FALSE(StripHasImage(3, ButtonImage::Focused));
}

TEST(ImageButtonGeometry, NineGridKeepsCornersAndCoversTheButton) {
    const int w = 12, h = 20, W = 80, H = 23;
    // Pieces 0 to 3 are the corners and piece 4 the centre.
    auto pieces = NineGridPieces(w, h, W, H, DefaultMargins(w, h));
    // Corners 1:1 at the four corners of the button.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[i].source.Width(), pieces[i].target.Width()) << i;
        EXPECT_EQ(pieces[i].source.Height(), pieces[i].target.Height()) << i;
    }
    EXPECT_EQ(pieces[0].target, (CPaneRect{0, 0, 3, 5}));
    // The bottom-right corner sits at 80 - 3 = 77 and 23 - 5 = 18.
    EXPECT_EQ(pieces[3].target, (CPaneRect{77, 18, 80, 23}));
    // The centre source is the frame minus its margins, 3..9 by 5..15, stretched over the button
    // minus its margins, 3..77 by 5..18.
    EXPECT_EQ(pieces[4].source, (CPaneRect{3, 5, 9, 15}));
    EXPECT_EQ(pieces[4].target, (CPaneRect{3, 5, 77, 18}));
    // The targets tile the button exactly.
    long area = 0;
    for (const auto& p : pieces)
        area += static_cast<long>(p.target.Width()) * p.target.Height();
    // The target areas add up to 80 × 23 = 1840.
    EXPECT_EQ(area, static_cast<long>(W) * H);
}

// In this table either of the first two flags gives Pressed and the third gives Disabled even with
// the rest set. Otherwise Hot needs the hot argument and the fourth flag, Focused needs the
// focused argument and the fifth, and anything else is Normal.
TEST(ImageButtonGeometry, StateChoice) {
    struct Case {
        ButtonState s;
        bool hot, focused;
        ButtonImage expected;
    } cases[] = {
        {{}, true, true, ButtonImage::Normal},
        {{true, false, false, false, false}, true, true, ButtonImage::Pressed},
        {{false, true, false, false, false}, true, true, ButtonImage::Pressed},
        {{false, false, true, true, true}, true, true, ButtonImage::Disabled}, // also hovered
        {{false, false, false, true, true}, true, true, ButtonImage::Hot},
        {{false, false, false, true, true}, false, true, ButtonImage::Focused},
        {{false, false, false, false, true}, true, false, ButtonImage::Normal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseButtonImage(c.s, c.hot, c.focused), c.expected);
}

TEST(ColorPickerModel, PaletteAndOpeningEntry) {
    EXPECT_STREQ(GetPickerColor(16).name, "Red");
    EXPECT_EQ(GetPickerColor(16).color, MakeColor(0xFF, 0, 0));
    EXPECT_EQ(GetPickerColor(1).color, MakeColor(0xA5, 0x2A, 0x00));
    EXPECT_STREQ(GetPickerColor(35).name, "Pale green ");
    EXPECT_EQ(GetPickerColor(39).color, 0xFFFFFFu);

    // A default PickerEntries shows both extra entries: a palette colour finds its cell, the
    // automatic colour finds Automatic, and any other colour finds More colours.
    PickerEntries all;
    EXPECT_EQ(FindPickerEntry(MakeColor(0xFF, 0, 0), all), 16);
    EXPECT_EQ(FindPickerEntry(kAutomaticColor, all), kPickerAutomatic);
    EXPECT_EQ(FindPickerEntry(MakeColor(1, 2, 3), all), kPickerMoreColors);
    // The first flag shows the Automatic entry and the second the More colours entry; with both
    // off, non-palette colours find no entry.
    PickerEntries noText{false, false, kPickerColorCount};
    EXPECT_EQ(FindPickerEntry(MakeColor(1, 2, 3), noText), kPickerNone);
    EXPECT_EQ(FindPickerEntry(kAutomaticColor, noText), kPickerNone);
}

// Single steps go round a ring, cells 0..39, then More colours, then Automatic, then back to cell
// 0. A step of 8 is one row of the 8-column grid, so 3 + 8 = 11, and leaving the grid down or up
// lands on More colours or Automatic.
TEST(ColorPickerModel, KeyboardWalk) {
    PickerEntries all;
    struct Case {
        const char* what;
        int from, delta, expected;
    } cases[] = {
        {"right from the last cell", 39, 1, kPickerMoreColors},
        {"right from more", kPickerMoreColors, 1, kPickerAutomatic},
        {"right from automatic", kPickerAutomatic, 1, 0},
        {"left from cell 0", 0, -1, kPickerAutomatic},
        {"left from automatic", kPickerAutomatic, -1, kPickerMoreColors},
        {"left from more", kPickerMoreColors, -1, 39},
        {"forward from none", kPickerNone, 1, kPickerAutomatic},
        {"backward from none", kPickerNone, -8, kPickerMoreColors},
        {"down a row", 3, 8, 11},
        {"down from the last row", 35, 8, kPickerMoreColors},
        {"up from the first row", 5, -8, kPickerAutomatic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalkPickerEntry(c.from, c.delta, all), c.expected) << c.what;

    // Hidden entries are skipped by the same rule.
    PickerEntries noAuto{false, true, kPickerColorCount};
    EXPECT_EQ(WalkPickerEntry(kPickerMoreColors, 1, noAuto), 0);
    EXPECT_EQ(WalkPickerEntry(0, -1, noAuto), kPickerMoreColors);
    PickerEntries noMore{true, false, kPickerColorCount};
    EXPECT_EQ(WalkPickerEntry(39, 1, noMore), kPickerAutomatic);
    EXPECT_EQ(WalkPickerEntry(kPickerAutomatic, -1, noMore), 39);
    PickerEntries none{false, false, kPickerColorCount};
    EXPECT_EQ(WalkPickerEntry(39, 1, none), 0);
    EXPECT_EQ(WalkPickerEntry(0, -1, none), 39);
}

TEST(ColorPickerModel, LayoutAndPlacement) {
    PickerEntries all;
    // Five rows of 8 cells, each 18 pixels: the grid is 144 by 90. It sits below a 23-high
    // Automatic strip, with a 23-high More colours strip under it, inside a 2-pixel border: 144 +
    // 4 = 148 wide, 138 + 2 = 140 high.
    PickerLayout l = LayoutPicker(80, 13, all, 2, 2);
    EXPECT_EQ(l.rows, 5);
    EXPECT_EQ(l.automatic, (CPaneRect{2, 2, 146, 25}));
    EXPECT_EQ(l.grid, (CPaneRect{2, 25, 146, 115}));
    EXPECT_EQ(l.moreColors, (CPaneRect{2, 115, 146, 138}));
    EXPECT_EQ(l.width, 148);
    EXPECT_EQ(l.height, 140);
    // Cell 9 is row 1, column 1: left 2 + 18 = 20, top 25 + 18 = 43.
    EXPECT_EQ(PickerCellRect(l, 9), (CPaneRect{20, 43, 38, 61}));
    EXPECT_EQ(PickerEntryAt(l, all, 21, 44), 9);
    EXPECT_EQ(PickerEntryAt(l, all, 100, 10), kPickerAutomatic);
    EXPECT_EQ(PickerEntryAt(l, all, 100, 120), kPickerMoreColors);
    // The point (0, 0) lies in the border, so it hits no entry.
    EXPECT_EQ(PickerEntryAt(l, all, 0, 0), kPickerNone);

    // Wide texts widen the popup; the grid is centred.
    PickerLayout wide = LayoutPicker(190, 13, all, 2, 2);
    EXPECT_EQ(wide.width, 204);
    // The 144-pixel grid is centred in the 200-pixel inner width, 28 pixels in from the border.
    EXPECT_EQ(wide.grid.left, 2 + (200 - 144) / 2);

    CPaneRect monitor{0, 0, 1280, 1024};
    int x = 0, y = 0;
    // The popup opens below the anchor at its left edge; PlacePicker then keeps it on the monitor.
    PlacePicker({100, 200, 180, 223}, 148, 140, monitor, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 223);
    // Pushed left so its right edge meets the monitor's 1280.
    PlacePicker({1200, 200, 1270, 223}, 148, 140, monitor, x, y); // past the right edge
    EXPECT_EQ(x, 1280 - 148);
    // 903 + 140 = 1043 passes 1024, so it opens above the anchor at 880 - 140 = 740.
    PlacePicker({100, 880, 180, 903}, 148, 140, monitor, x, y); // bottom just below
    EXPECT_EQ(y, 880 - 140);
    PlacePicker({-50, 200, 30, 223}, 148, 140, monitor, x, y);
    EXPECT_EQ(x, 0);
}

TEST(SheetLayout, Formulas) {
    // Page height 200 plus 40 gives 240, and adding the third argument, 19, gives the window
    // height 259. The list is 100 wide at x 10, the page starts at 120, and the 80-by-20 buttons
    // stand 5 apart from the right edge at 412 (help, cancel, ok).
    SheetLayout s = LayoutSheet(300, 200, 19);
    EXPECT_EQ(s.width, 422);
    EXPECT_EQ(s.height, 240);
    EXPECT_EQ(s.windowHeight, 259);
    EXPECT_EQ(s.page.left, 120);
    EXPECT_EQ(s.page.top, 0);
    EXPECT_EQ(s.list, (CPaneRect{10, 10, 110, 225}));
    EXPECT_EQ(s.help, (CPaneRect{332, 210, 412, 230}));
    EXPECT_EQ(s.cancel, (CPaneRect{247, 210, 327, 230}));
    EXPECT_EQ(s.ok, (CPaneRect{162, 210, 242, 230}));
    EXPECT_EQ(s.verticalLine, (CPaneRect{118, 10, 120, 230}));
    EXPECT_EQ(s.horizontalLine, (CPaneRect{118, 200, 438, 202}));
    // A sheet whose tallest page is 0 high is laid out as if it were 10.
    EXPECT_EQ(LayoutSheet(300, 0, 19).height, 50);
}

// A page title wider than the list's 100 pixels widens the list; the page, the lines and the
// sheet move over by as much. A narrower need keeps the 100 pixels.
TEST(SheetLayout, ListGrowsWithItsLongestTitle) {
    // A 140-pixel need widens the list by 40, so the page, the lines, the buttons and the total
    // width all move 40 to the right.
    const SheetLayout s = LayoutSheet(300, 200, 19, 140);
    EXPECT_EQ(s.width, 462);
    EXPECT_EQ(s.list, (CPaneRect{10, 10, 150, 225}));
    EXPECT_EQ(s.page.left, 160);
    EXPECT_EQ(s.verticalLine, (CPaneRect{158, 10, 160, 230}));
    EXPECT_EQ(s.horizontalLine.left, 158);
    EXPECT_EQ(s.help, (CPaneRect{372, 210, 452, 230}));
    EXPECT_EQ(LayoutSheet(300, 200, 19, 60).list, LayoutSheet(300, 200, 19).list);
    EXPECT_EQ(LayoutSheet(300, 200, 19, 60).width, 422);
}

TEST(SheetLayout, EtchedLineOrientation) {
    bool vertical = false;
    // A rect taller than it is wide gives a vertical line filling it.
    EXPECT_EQ(EtchedLineRect(2, 100, 1, 1, &vertical), (CPaneRect{0, 0, 2, 100}));
    EXPECT_TRUE(vertical);
    EXPECT_EQ(EtchedLineRect(100, 2, 1, 1, &vertical), (CPaneRect{0, 0, 100, 2}));
    EXPECT_FALSE(vertical);
    EtchedLineRect(20, 20, 1, 1, &vertical); // square: horizontal
    EXPECT_FALSE(vertical);
    // A square gives a horizontal 2-pixel line centred in its height: 9..11 of 20.
    EXPECT_EQ(EtchedLineRect(20, 20, 1, 1, nullptr), (CPaneRect{0, 9, 20, 11}));
}
