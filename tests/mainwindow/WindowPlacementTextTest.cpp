// The saved placement text: written and read back, the reader's tolerance of separators,
// and what it refuses.
#include "mainwindow/WindowPlacementText.h"

#include <gtest/gtest.h>

namespace {

// Builds one set of ten values with negative and large coordinates, so writing and reading are
// checked with signs and several digits.
WindowPlacementValues Sample() {
    WindowPlacementValues p;
    p.flags = 2;
    p.showCommand = 3;
    p.minX = -1;
    p.minY = -32000;
    p.maxX = -8;
    p.maxY = 0;
    p.left = 125;
    p.top = 80;
    p.right = 888;
    p.bottom = 671;
    return p;
}

// Compares two sets through their written text, which checks all ten fields without needing an
// equality operator on the struct.
void ExpectSame(const WindowPlacementValues& a, const WindowPlacementValues& b) {
    EXPECT_EQ(WindowPlacementToString(a), WindowPlacementToString(b));
}

} // namespace

// The text is flags and show command, then the minimised point, the maximised point and the
// rectangle, each group in parentheses.
TEST(WindowPlacementText, WritesTheTenNumbersAndReadsThemBack) {
    const std::string text = WindowPlacementToString(Sample());
    EXPECT_EQ(text, "2 3 (-1,-32000) (-8,0) (125,80,888,671)");
    WindowPlacementValues read;
    ASSERT_TRUE(WindowPlacementFromString(text, read));
    ExpectSame(read, Sample());
}

// Any run of blanks, parentheses, commas or other punctuation separates numbers, and text after
// the tenth number is ignored. The last case shows values beyond the int range clamped to
// 2147483647 and -2147483648.
TEST(WindowPlacementText, ReaderSkipsBlanksAndPunctuationBetweenNumbers) {
    struct {
        const char* text;
        const char* expected;
    } const cases[] = {
        {"2 3 (-1,-32000) (-8,0) (125,80,888,671)", "2 3 (-1,-32000) (-8,0) (125,80,888,671)"},
        {"2  3\t((-1, -32000)) (-8 ,0)(125,80,888,671) trailing",
         "2 3 (-1,-32000) (-8,0) (125,80,888,671)"},
        {"0 1 (0,0) (0,0) (1,2,3,4)", "0 1 (0,0) (0,0) (1,2,3,4)"},
        {"1/2.3+4*5&6'7\"8!9#10", "1 2 (3,4) (5,6) (7,8,9,10)"},
        {"0 1 (0,0) (0,0) (0,0,99999999999,-99999999999)",
         "0 1 (0,0) (0,0) (0,0,2147483647,-2147483648)"},
    };
    for (const auto& c : cases) {
        WindowPlacementValues read;
        ASSERT_TRUE(WindowPlacementFromString(c.text, read)) << c.text;
        EXPECT_EQ(WindowPlacementToString(read), c.expected) << c.text;
    }
}

// Besides missing or non-numeric values, a leading blank and a doubled minus are both refused.
TEST(WindowPlacementText, ReaderRefusesTextsWithoutTenNumbers) {
    // Letters, a lone minus, missing numbers: nothing is taken, the values stay.
    const char* const bad[] = {"",
                               "   ",
                               "2 3 (-1,-1) (-1,-1) (125,80,888)",
                               "2 3 (-1,-1) (-1,-1) (125,80,888,x)",
                               "2 3 (-1,-1) (-1,-1) (125,80,888,-)",
                               "a 3 (-1,-1) (-1,-1) (125,80,888,671)",
                               " 2 3 (-1,-1) (-1,-1) (125,80,888,671)",
                               "2 3 (--1,-1) (-1,-1) (125,80,888,671)"};
    for (const char* text : bad) {
        // Starts from the sample values, so a failed read that wrote nothing can be told apart
        // from one that wrote part of the values.
        WindowPlacementValues read = Sample();
        EXPECT_FALSE(WindowPlacementFromString(text, read)) << "'" << text << "'";
        ExpectSame(read, Sample());
    }
}

// Show command 2 (minimised), 0 (hidden) and 7 become 1 or 3 for the next start: 3 when flag 2 is
// set, else 1; the rectangle is kept, as left and bottom show.
TEST(WindowPlacementText, WindowClosedMinimisedComesBackAsBefore) {
    struct {
        int flags, show, expected;
    } const cases[] = {
        {0, 1, 1}, // normal stays normal
        {0, 3, 3}, // maximised stays maximised
        {0, 2, 1}, // minimised from normal
        {2, 2, 3}, // minimised from maximised (restore-to-maximised flag)
        {0, 0, 1}, // hidden
        {2, 7, 3}, // minimised without activation
    };
    for (const auto& c : cases) {
        WindowPlacementValues p = Sample();
        p.flags = c.flags;
        p.showCommand = c.show;
        const WindowPlacementValues next = PlacementForNextStart(p);
        EXPECT_EQ(next.showCommand, c.expected) << c.flags << " " << c.show;
        EXPECT_EQ(next.left, p.left);
        EXPECT_EQ(next.bottom, p.bottom);
    }
}
