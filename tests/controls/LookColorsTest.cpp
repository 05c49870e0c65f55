/*
 * Checks the flat look's colour arithmetic and the flat menu item sizes against fixed tables. It
 * covers rounding multiply-divide, per-channel darken, lighten, blend and mix, Luna tones, tab and
 * picker fills, operating-system classes and menu measurement. The table tests loop over their
 * cases and report the case or its input in hex on failure.
 */
#include "controls/FlatMenuMetrics.h"
#include "controls/LookColors.h"

#include <gtest/gtest.h>

// Halves round away from zero, so 2.5 gives 3 and −2.5 gives −3, while other fractions truncate,
// so 2.1 gives 2; a zero divisor returns −1.
TEST(LookColors, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDivRound(5, 1, 2), 3);
    EXPECT_EQ(MulDivRound(-5, 1, 2), -3);
    EXPECT_EQ(MulDivRound(7, 3, 10), 2);
    EXPECT_EQ(MulDivRound(1, 1, 0), -1);
    EXPECT_EQ(MulDivRound(0x7FFFFFFF, 2, 2), 0x7FFFFFFF); // no overflow on the product
}

// Darken scales each channel by (255 − n) / 255, so 0x80 darkened by 128 gives 128 × 127 / 255 =
// 63.7 → 0x40. Lighten adds n × (255 − c) / 255. BlendColor86 and BlendColor70 give the second
// colour 86 % and 70 %; white over black in the 70 blend is 255 × 0.3 = 76.5 → 0x4D.
TEST(LookColors, ChannelRoutines) {
    // MixColorsPercent moves from the first colour toward the second by p %, truncated toward
    // zero: 0xD8 mixed toward black at 35 loses 75.6 → 75 and ends at 0x8D.
    struct Case {
        const char* what;
        ColorRef got, expected;
    } cases[] = {
        {"darken white by 10", DarkenColor(0xFFFFFF, 10), 0xF5F5F5},
        {"darken keeps black", DarkenColor(0x000000, 200), 0x000000},
        {"darken per channel", DarkenColor(0x804020, 128), 0x402010},
        {"lighten black by 140", LightenColor(140, 0x000000), 0x8C8C8C},
        {"lighten keeps white", LightenColor(140, 0xFFFFFF), 0xFFFFFF},
        {"lighten per channel", LightenColor(255, 0x102030), 0xFFFFFF},
        {"blend 86 white/black", BlendColor86(0xFFFFFF, 0x000000), 0x242424},
        {"blend 86 black/white", BlendColor86(0x000000, 0xFFFFFF), 0xDBDBDB},
        {"blend 86 rounds each part", BlendColor86(0x0A0A0A, 0x0A0A0A), 0x0A0A0A},
        {"blend 70 white/black", BlendColor70(0xFFFFFF, 0x000000), 0x4D4D4D},
        {"blend 70 black/white", BlendColor70(0x000000, 0xFFFFFF), 0xB3B3B3},
        // 5 × 3 / 10 = 1.5 → 2 and 5 × 7 / 10 = 3.5 → 4: six, not five.
        {"blend 70 rounds each part", BlendColor70(0x050505, 0x050505), 0x060606},
        {"mix 35 %", MixColorsPercent(0xD8E9EC, 0x000000, 35), 0x8D989A},
        {"mix truncates", MixColorsPercent(0x000000, 0x010203, 50), 0x000101},
        {"mix upward", MixColorsPercent(0x000000, 0xC8C8C8, 50), 0x646464},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what << std::hex << ": 0x" << c.got;
}

// The three Luna colours map to fixed tables. Any other colour derives its tones as lighten 140,
// lighten 115, darken 40 and darken 110, so black gives 0x8C8C8C, 0x737373 and black twice.
TEST(LookColors, LunaTonesFixedForTheSchemesDerivedOtherwise) {
    struct Case {
        ColorRef luna;
        LunaTones tones;
    } cases[] = {
        {0xAADADA, {0xDEF7F4, 0xACDED1, 0x91C6B7, 0x588060}},
        {0xE5D7D7, {0xFAF4F3, 0xECE2E1, 0xB59799, 0x947C7C}},
        {0xF5C2A3, {0xFEECDD, 0xF9DBC4, 0xE2A981, 0x9C613B}},
        {0xD8E9EC,
         {LightenColor(140, 0xD8E9EC), LightenColor(115, 0xD8E9EC), DarkenColor(0xD8E9EC, 40),
          DarkenColor(0xD8E9EC, 110)}},
        {0x000000, {0x8C8C8C, 0x737373, 0x000000, 0x000000}},
    };
    for (const Case& c : cases) {
        LunaTones t = GetLunaTones(c.luna);
        EXPECT_EQ(t.background, c.tones.background) << std::hex << c.luna;
        EXPECT_EQ(t.light, c.tones.light) << std::hex << c.luna;
        EXPECT_EQ(t.dark, c.tones.dark) << std::hex << c.luna;
        EXPECT_EQ(t.outline, c.tones.outline) << std::hex << c.luna;
    }
}

// A colour near enough to a Luna colour snaps to it; otherwise the second argument comes back.
// 0xCCDCD6 still snaps to 0xAADADA, but 0xCCDCD7, one step further, does not.
TEST(LookColors, LunaColorAndSelection) {
    EXPECT_EQ(LunaColorFromNearest(0xF0C5AC, 0x123456), 0xF5C2A3u);
    EXPECT_EQ(LunaColorFromNearest(0xE6E6E6, 0x123456), 0xE5D7D7u);
    EXPECT_EQ(LunaColorFromNearest(0xCCDCD6, 0x123456), 0xAADADAu);
    EXPECT_EQ(LunaColorFromNearest(0xCCDCD7, 0x123456), 0x123456u);

    // With the flag set the highlight is returned. Otherwise the second argument decides: 256
    // keeps the window colour, and 257 gives the 70 % blend of highlight over window.
    const ColorRef highlight = 0x6A240A, window = 0xFFFFFF;
    EXPECT_EQ(SelectionBackColor(true, 64000, highlight, window), highlight);
    EXPECT_EQ(SelectionBackColor(false, 256, highlight, window), window);
    EXPECT_EQ(SelectionBackColor(false, 257, highlight, window), BlendColor70(highlight, window));
}

TEST(LookColors, TabFillsAndPickerFill) {
    // m = 0xEC > 220: d = 19, each channel c + 19 × c / 236 rounded.
    EXPECT_EQ(TabSelectedFill(0xD8E9EC), 0xE9FCFFu);
    // m = 0xC0 ≤ 220: d = 35.
    EXPECT_EQ(TabSelectedFill(0xC0C0C0), 0xE3E3E3u);
    EXPECT_EQ(TabSelectedFill(0x000000), 0x232323u);
    // Channels above 42 lose 43 × c / m; those at 42 or below are halved.
    EXPECT_EQ(TabGreyText(0x808080), 0x555555u);
    // Here m = 0xFF. 0x2A = 42 is halved to 0x15, 0x80 loses 43 × 128 / 255 = 21.6 → 22 and
    // becomes 0x6A, and 0xFF loses 43 and becomes 0xD4.
    EXPECT_EQ(TabGreyText(0x2A80FF), 0x156AD4u);
    EXPECT_EQ(PickerOpeningFill(0xFFFFFF, 0x000000), 0xCECECEu);
    EXPECT_EQ(PickerOpeningFill(0x000000, 0xFFFFFF), 0x2F2F2Fu);
}

// Platform 0 is Win32s. Platform 1 splits by minor version 0, 10 and 90. Platform 2 runs from old
// NT to XP, with 5.1 and the later 6.1 and 10.0 all classed as XP. The unknown case gives Win95
// despite NT numbers.
TEST(LookColors, OsClasses) {
    struct Case {
        bool known;
        unsigned platform, major, minor;
        OsClass expected;
    } cases[] = {
        {false, 2, 5, 1, kOsWin95}, {true, 0, 3, 10, kOsWin32s}, {true, 2, 3, 51, kOsOldNt},
        {true, 1, 4, 0, kOsWin95},  {true, 1, 4, 10, kOsWin98},  {true, 1, 4, 90, kOsWinMe},
        {true, 2, 4, 0, kOsNt4},    {true, 2, 5, 0, kOsWin2000}, {true, 2, 5, 1, kOsWinXp},
        {true, 2, 6, 1, kOsWinXp},  {true, 2, 10, 0, kOsWinXp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyOs(c.known, c.platform, c.major, c.minor), c.expected)
            << c.platform << " " << c.major << "." << c.minor;
}

// A separator measures 0 × 5. An item is text + 2 × column − check + 14 wide, and in both cases
// its height is the magnitude of the font height plus 8 (−11 → 19, 13 → 21).
TEST(FlatMenuMetrics, ItemSizes) {
    struct Case {
        bool separator;
        int text, font, column, check;
        FlatMenuItemSize expected;
    } cases[] = {
        {true, 120, -11, 24, 13, {0, 5}},
        {false, 120, -11, 24, 13, {120 + 48 - 13 + 14, 19}},
        {false, 0, 13, 20, 15, {40 - 15 + 14, 21}},
    };
    for (const Case& c : cases) {
        FlatMenuItemSize s =
            MeasureFlatMenuItemSize(c.separator, c.text, c.font, c.column, c.check);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
    }
}
