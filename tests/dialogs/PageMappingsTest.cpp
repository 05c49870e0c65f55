// The pages' value mappings in both directions: the update period, the output limit, the
// archive rule, the view mode, the encoding list, spin steps and progress positions.
#include "dialogs/PageMappings.h"

#include <gtest/gtest.h>

// Times in the fixed list (600 to 604800 seconds) open as Every at their index; 0 opens as Manual
// and any other time as Custom, and both keep index 2. The text is hours:minutes:seconds with
// hours past 24, so 604800 shows as "168:00:00".
TEST(PageMappings, PeriodOpensAsRadioListOrCustomText) {
    struct Case {
        int seconds;
        PeriodRadio radio;
        int listIndex;
        const char* text;
    } cases[] = {
        {0, PeriodRadio::Manual, 2, "00:00:00"},     {600, PeriodRadio::Every, 0, "00:10:00"},
        {1800, PeriodRadio::Every, 1, "00:30:00"},   {3600, PeriodRadio::Every, 2, "01:00:00"},
        {86400, PeriodRadio::Every, 3, "24:00:00"},  {604800, PeriodRadio::Every, 4, "168:00:00"},
        {5400, PeriodRadio::Custom, 2, "01:30:00"},  {59, PeriodRadio::Custom, 2, "00:00:59"},
        {10800, PeriodRadio::Custom, 2, "03:00:00"},
    };
    for (const Case& c : cases) {
        PeriodChoice choice = ChoosePeriod(c.seconds);
        EXPECT_EQ(choice.radio, c.radio) << c.seconds;
        EXPECT_EQ(choice.listIndex, c.listIndex) << c.seconds;
        EXPECT_EQ(choice.text, c.text) << c.seconds;
        // What opened is stored back unchanged.
        EXPECT_EQ(StorePeriod(choice.radio, choice.listIndex, choice.text, -1), c.seconds);
    }
}

// StorePeriod reads only the field of the checked radio: Manual gives 0, Every the list entry,
// Custom the parsed text; the last argument is the fallback.
TEST(PageMappings, PeriodStoresByTheCheckedRadio) {
    EXPECT_EQ(StorePeriod(PeriodRadio::Manual, 3, "05:00:00", 600), 0);
    EXPECT_EQ(StorePeriod(PeriodRadio::Every, 3, "05:00:00", 600), 86400);
    // An index outside the five fixed entries, -1 or 5, falls back to the given 600.
    EXPECT_EQ(StorePeriod(PeriodRadio::Every, -1, "05:00:00", 600), 600);
    EXPECT_EQ(StorePeriod(PeriodRadio::Every, 5, "05:00:00", 600), 600);
    EXPECT_EQ(StorePeriod(PeriodRadio::Custom, 3, "05:00:00", 600), 18000);
    // Custom text also takes words: 2 * 3600 + 30 * 60 = 9000.
    EXPECT_EQ(StorePeriod(PeriodRadio::Custom, 3, "2 hr 30 min", 600), 9000);
    for (int i = 0; i < kFixedPeriodCount; ++i)
        EXPECT_EQ(ChoosePeriod(FixedPeriodSeconds(i)).listIndex, i);
    EXPECT_EQ(FixedPeriodSeconds(5), 0);
}

// Zero and negative limits both show as "unlimited".
TEST(PageMappings, LimitTextAndLeadingNumbers) {
    EXPECT_EQ(FormatLimit(0), "unlimited");
    EXPECT_EQ(FormatLimit(-5), "unlimited");
    EXPECT_EQ(FormatLimit(25), "25");
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"unlimited", 0},
                 {"25", 25},
                 {"12abc", 12},
                 {"", 0},
                 {"-7", -7},
                 {" 3 ", 3},
                 {"99999999999", 2147483647},
                 {"x1", 0}};
    // LeadingInt skips leading blanks, takes a sign and digits up to the first other character,
    // gives 0 when no digit leads, and clamps an overflowing value to 2147483647.
    for (const Case& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

// A disabled archive opens on radio 1 with both texts empty; a record count opens on radio 0 and a
// day count on radio 1, each filling only its own text.
TEST(PageMappings, ArchiveRuleBothWays) {
    ArchiveChoice off = ChooseArchive(false, true, 40);
    EXPECT_EQ(off.radio, 1);
    EXPECT_EQ(off.recordsText, "");
    EXPECT_EQ(off.daysText, "");
    ArchiveChoice records = ChooseArchive(true, true, 40);
    EXPECT_EQ(records.radio, 0);
    EXPECT_EQ(records.recordsText, "40");
    EXPECT_EQ(records.daysText, "");
    ArchiveChoice days = ChooseArchive(true, false, 7);
    EXPECT_EQ(days.radio, 1);
    EXPECT_EQ(days.recordsText, "");
    EXPECT_EQ(days.daysText, "7");
    EXPECT_EQ(ArchiveDepthOf(0, "40", "7"), 40);
    EXPECT_EQ(ArchiveDepthOf(1, "40", "7"), 7);
    // Only the checked radio's text is read, and a text with no number gives 0.
    EXPECT_EQ(ArchiveDepthOf(1, "40", "many"), 0);
}

TEST(PageMappings, ViewModeAndEncodingPositions) {
    const int modes[][2] = {{2, 0}, {0, 1}, {1, 2}};
    for (const auto& m : modes) {
        // View modes 2, 0 and 1 sit on radios 0, 1 and 2; unknown values fall back to the first
        // pair.
        EXPECT_EQ(ViewModeRadio(m[0]), m[1]);
        EXPECT_EQ(ViewModeOfRadio(m[1]), m[0]);
    }
    EXPECT_EQ(ViewModeRadio(7), 0);
    EXPECT_EQ(ViewModeOfRadio(-1), 2);

    const int codes[] = {0, 1, 2, 5, 8, 9};
    for (int position = 0; position < 6; ++position) {
        EXPECT_EQ(EncodingCode(position), codes[position]);
        EXPECT_EQ(EncodingPosition(codes[position]), position);
    }
    // KOI8-R has no entry: it opens as "Automatic" and is stored as 0 after a visit.
    EXPECT_EQ(EncodingPosition(3), 0);
    EXPECT_EQ(EncodingCode(EncodingPosition(3)), 0);
    // Positions outside the six entries store 0.
    EXPECT_EQ(EncodingCode(-1), 0);
    EXPECT_EQ(EncodingCode(6), 0);
}

TEST(PageMappings, SpinsStopAtTheirLimits) {
    struct Case {
        int value, delta, minimum, maximum, expected;
    } cases[] = {
        {500, 1, 0, 500, 500},
        {0, -1, 0, 500, 0},
        {499, 1, 0, 500, 500},
        {10, 1, 0, 10, 10},
        {18, 1, 0, 18, 18},
        {5, -1, 0, 18, 4},
        {2147483647, 1, 0, 2147483647, 2147483647},
        {-2147483647 - 1, -1, -2147483647 - 1, 0, -2147483647 - 1},
    };
    // SpinValue clamps the stepped value to the range, even at the int limits, where the step must
    // not overflow.
    for (const Case& c : cases)
        EXPECT_EQ(SpinValue(c.value, c.delta, c.minimum, c.maximum), c.expected);
    // A stored 0 becomes 5; other counts stay as given.
    EXPECT_EQ(MarkReadSecondsToStore(0), 5);
    EXPECT_EQ(MarkReadSecondsToStore(30), 30);
}

TEST(PageMappings, ProgressNeverDividesByZero) {
    EXPECT_EQ(ProgressPosition(5, 0), 0);
    EXPECT_EQ(ProgressPosition(5, -3), 0);
    EXPECT_EQ(ProgressPosition(50, 100), 50);
    EXPECT_EQ(ProgressPosition(100, 100), 100);
    // A position past the total stops at 99, and the 3000000000 totals show the division works in
    // 64 bits.
    EXPECT_EQ(ProgressPosition(150, 100), 99);
    EXPECT_EQ(ProgressPosition(3000000000LL, 3000000000LL), 100);
}
