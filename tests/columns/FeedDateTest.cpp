/*
 * Checks the feed date readers for RFC 822 dates, ISO 8601 dates and any date, each in two forms:
 * one fills a UnixTime32 and returns whether the text was read, the other returns the time itself.
 * Expected values are fixed UTC instants built from the constants below. Zoneless cases in the
 * tables expect the UTC value, so they hold only when the process runs with TZ=UTC. One test sets
 * a named zone through TestSupport::ZoneScope to see local time applied. A mutation test makes
 * thousands of near-miss texts and requires the hand readers and the pattern readers to give the
 * same answer.
 */
#include "columns/FeedDate.h"
#include "foundation/DateTime.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

const UnixTime32 k20040807_102030 = 1091874030; // 2004-08-07 10:20:30 UTC
// The same instant without its seconds: 1091874030 - 30 = 1091874000.
const UnixTime32 k20040807_1020 = 1091874000;
// Midnight of that day: 1091874000 - (10 * 3600 + 20 * 60) = 1091874000 - 37200 = 1091836800.
const UnixTime32 k20040807 = 1091836800;
const int kHour = 3600;

struct DateCase {
    const char* text;
    UnixTime32 expected; // UTC seconds, read with TZ=UTC
};

TEST(FeedDate, Rfc822ReadsDatesWithAndWithoutDayNameAndAppliesTheZone) {
    // Two-digit years show the century rule: "04" gives 1093996800 (September 2004), and "99"
    // gives 946684740, which is 60 seconds before 946684800 (the start of 2000), so it is 1999.
    // The 1969 case gives a negative count, so dates before 1970 are read and not refused; 2100
    // lies past the 32-bit range and gives INT32_MAX.
    const DateCase cases[] = {
        {"Sat, 07 Aug 2004 10:20:30 GMT", k20040807_102030},
        {"07 Aug 2004 10:20:30 GMT", k20040807_102030},
        {"Saturday, 7 August 2004 10:20:30 +0000", k20040807_102030},
        {"Sat, 07 Aug 2004 10:20:30 Z", k20040807_102030},
        {"Sat, 07 Aug 2004 10:20:30 UT", k20040807_102030},
        {"Sat, 07 Aug 2004 10:20:30 UTC", k20040807_102030},
        {"Sat, 07 Aug 2004 12:20:30 +0200", k20040807_102030},
        {"Sat, 07 Aug 2004 12:20:30 +02:00", k20040807_102030},
        {"Sat, 07 Aug 2004 05:20:30 -0500", k20040807_102030},
        {"Sat, 07 Aug 2004 06:20:30 EDT", k20040807_102030},
        {"Sat, 07 Aug 2004 05:20:30 EST", k20040807_102030},
        {"Sat, 07 Aug 2004 05:20:30 CDT", k20040807_102030},
        {"Sat, 07 Aug 2004 04:20:30 CST", k20040807_102030},
        {"Sat, 07 Aug 2004 04:20:30 MDT", k20040807_102030},
        {"Sat, 07 Aug 2004 03:20:30 MST", k20040807_102030},
        {"Sat, 07 Aug 2004 03:20:30 PDT", k20040807_102030},
        {"Sat, 07 Aug 2004 02:20:30 PST", k20040807_102030},
        {"sat, 07 aug 2004 02:20:30 pst", k20040807_102030},
        {"Sat, 07 AUG 2004 10:20:30 gmt", k20040807_102030},
        // Seconds are optional; a date at the very end of the text, with no zone, is local.
        {"Sat, 07 Aug 2004 10:20 GMT", k20040807_1020},
        {"Sat, 07 Aug 2004 10:20:30", k20040807_102030},
        {"  Sat,  07 Aug 2004  10:20:30 GMT\n", k20040807_102030},
        // Two-digit years: the near past and future, not 2099 for 99.
        {"Wed, 01 Sep 04 00:00:00 GMT", 1093996800},
        {"Fri, 31 Dec 99 23:59:00 GMT", 946684740},
        // Beyond the 32-bit range: clamped, not wrapped.
        {"Fri, 01 Jan 2100 00:00:00 GMT", INT32_MAX},
        {"Sun, 20 Jul 1969 20:17:00 GMT", -14182980},
    };
    // Each text is read through both forms, and the two must give the same instant.
    for (const DateCase& c : cases) {
        UnixTime32 t = 0;
        EXPECT_TRUE(ParseRfc822Date(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text;
        EXPECT_EQ(ParseRfc822Date(std::string(c.text)), c.expected) << c.text;
    }
}

TEST(FeedDate, Iso8601ReadsSecondsFractionsAndZones) {
    // The last case is one second past INT32_MAX (2147483647 is 03:14:07 on that day), so it is
    // clamped and not wrapped to a negative time.
    const DateCase cases[] = {
        {"2004-08-07T10:20:30Z", k20040807_102030},
        {"2004-08-07T10:20:30.25Z", k20040807_102030},
        {"2004-08-07T12:20:30+02:00", k20040807_102030},
        {"2004-08-07T12:20:30+0200", k20040807_102030},
        {"2004-08-07T12:20:30+02", k20040807_102030},
        {"2004-08-07T05:20:30-05:00", k20040807_102030},
        {"2004-08-07t10:20:30z", k20040807_102030},
        {"2004-08-07 10:20:30Z", k20040807_102030},
        {"2004-08-07T10:20Z", k20040807_1020},
        {"2004-08-07T10:20:30", k20040807_102030}, // no zone: local
        {"2004-08-07", k20040807},                 // the date alone: local midnight
        {"  2004-08-07T10:20:30Z  ", k20040807_102030},
        // The first day after the last the records hold: clamped.
        {"2038-01-19T03:14:08Z", INT32_MAX},
    };
    for (const DateCase& c : cases) {
        UnixTime32 t = 0;
        EXPECT_TRUE(ParseIso8601Date(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text;
    }
}

TEST(FeedDate, DatesWithoutAZoneStayLocalTime) {
    // August falls under daylight time, so local 10:20:30 is 14:20:30 UTC, which is the UTC
    // constant plus 4 * 3600 = 1091888430. Texts with a zone must not move.
    TestSupport::ZoneScope zone("EST5EDT"); // UTC-4 in August
    EXPECT_EQ(ParseRfc822Date("Sat, 07 Aug 2004 10:20:30"), k20040807_102030 + 4 * kHour);
    EXPECT_EQ(ParseRfc822Date("Sat, 07 Aug 2004 10:20:30 GMT"), k20040807_102030);
    EXPECT_EQ(ParseIso8601Date("2004-08-07T10:20:30"), k20040807_102030 + 4 * kHour);
    EXPECT_EQ(ParseIso8601Date("2004-08-07T10:20:30Z"), k20040807_102030);
    EXPECT_EQ(ParseAnyDate("[2004.08.07 10:20]"), k20040807_1020 + 4 * kHour);
}

TEST(FeedDate, UnreadableDatesGiveTheCurrentTime) {
    // Each entry fails on one part: a month, day, hour, minute or offset out of range, a year too
    // long, or no year at all.
    const char* texts[] = {
        "",
        "yesterday",
        "Sat, 07 Foo 2004 10:20:30 GMT", // no such month
        "Sat, 32 Aug 2004 10:20:30 GMT", // no such day
        "Sat, 07 Aug 2004 25:20:30 GMT", // no such hour
        "Sat, 07 Aug 2004 10:61:30 GMT",
        "Sat, 07 Aug 2004 10:20:30 +9900", // no such offset
        "2004-13-07T10:20:30Z",
        "2004-00-07",
        "99999999999-08-07T10:20:30Z",
        "07 Aug",
    };
    for (const char* text : texts) {
        // The clock is read before parsing and again after, so a refused text must give a time
        // between the two, which is the current time.
        const UnixTime32 before = CurrentUnixTime();
        UnixTime32 t = 0;
        EXPECT_FALSE(ParseRfc822Date(text, t)) << text;
        EXPECT_FALSE(ParseIso8601Date(text, t)) << text;
        EXPECT_FALSE(ParseAnyDate(text, t)) << text;
        // A refused text still fills t, so the out-parameter is never left at its old value of 0.
        EXPECT_GE(t, before) << text;
        EXPECT_LE(t, CurrentUnixTime()) << text;
        const UnixTime32 plain = ParseRfc822Date(std::string(text));
        EXPECT_GE(plain, before) << text;
    }
}

TEST(FeedDate, AnyDateTriesDottedThenIsoThenRfc822) {
    // Each form (bracketed dotted, plain dotted, ISO, RFC 822) has to be accepted by the one
    // any-date entry point.
    const DateCase cases[] = {
        {"[2004.08.07 10:20]", k20040807_1020},
        {"2004.08.07", k20040807},
        {"2004-08-07T10:20:30Z", k20040807_102030},
        {"Sat, 07 Aug 2004 10:20:30 GMT", k20040807_102030},
    };
    for (const DateCase& c : cases) {
        UnixTime32 t = 0;
        EXPECT_TRUE(ParseAnyDate(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text;
    }
}

// The usual shapes are read by hand and everything else by the patterns: both ways must read
// every text alike. The texts are the usual shapes and thousands of near misses made from
// them by replacing, inserting and dropping bytes.
TEST(FeedDate, HandReadersAgreeWithThePatterns) {
    const std::string shapes[] = {
        "Sat, 07 Aug 2004 10:20:30 GMT",
        "07 Aug 2004 10:20 +0200",
        "Saturday, 7 September 04 23:59:59 -05:30",
        "Sat, 07 Dec 2026 10:20:30 +0000",
        "  Sun, 1 Jan 2006 00:00:00 Z \n",
        "Mon, 31 Mar 2025 12:00 EST",
        "Tue, 10 Jun 2003 04:00:00 GMT\r\n",
        "2004-08-07T10:20:30Z",
        "2004-08-07T10:20:30.123+02:00",
        "2004-08-07 10:20",
        "2004-08-07",
        "2026-12-01T00:00:00-0500",
        "2004-08-07t10:20:30z  ",
        "\n  2004-08-07T10:20:30+05\n",
    };
    // Only bytes that occur in dates, so most mutations stay close to a readable shape. Colon,
    // dash, plus and dot appear twice to make them more likely.
    const char alphabet[] = " \t\r\n0123456789::--++..,TtZzADGJMSabcdeglmnoprstuy()x";
    // A fixed seed makes every run build the same texts, so a failure can be repeated.
    std::uint32_t seed = 20261213u;
    auto next = [&seed](std::uint32_t bound) {
        // A linear congruential step on a 32-bit value. The low 8 bits are dropped before reducing
        // by bound, because their cycles are short.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    std::vector<std::string> texts(std::begin(shapes), std::end(shapes));
    // 18 bytes with a NUL last, to check that both readers treat bytes after an embedded NUL
    // alike.
    texts.push_back(std::string("07 Aug 2004 10:20\0", 18));
    for (const std::string& shape : shapes) {
        // 14 shapes times 1500 variants gives 21000 mutated texts. With the 15 fixed ones that
        // makes 21015 texts.
        for (int variant = 0; variant < 1500; ++variant) {
            std::string text = shape;
            // One to three edits per variant.
            const int edits = 1 + static_cast<int>(next(3));
            for (int e = 0; e < edits; ++e) {
                // at can equal text.size(): the insert then appends, and the other edits skip it.
                const std::size_t at = next(static_cast<std::uint32_t>(text.size() + 1));
                const char c = alphabet[next(sizeof(alphabet) - 1)];
                switch (next(4)) {
                case 0:
                    if (at < text.size())
                        text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                case 2:
                    if (at < text.size())
                        text.erase(at, 1);
                    break;
                default:
                    // This duplicates the byte at `at` in place, making doubled separators and
                    // digits.
                    if (at < text.size())
                        text.insert(at, 1, text[at]);
                    break;
                }
            }
            texts.push_back(text);
        }
    }
    int read = 0;
    for (const std::string& text : texts) {
        UnixTime32 byHand = 0;
        UnixTime32 byPattern = 0;
        const bool rfc = ParseRfc822Date(text, byHand);
        // ASSERT stops at the first disagreement. The brackets show leading and trailing
        // whitespace in the failing text.
        ASSERT_EQ(rfc, ParseRfc822DateByPattern(text, byPattern)) << "[" << text << "]";
        if (rfc) {
            // Times are compared only on success, because a refused text gives the clock, which
            // can tick between the two calls.
            ASSERT_EQ(byHand, byPattern) << "[" << text << "]";
        }
        const bool iso = ParseIso8601Date(text, byHand);
        ASSERT_EQ(iso, ParseIso8601DateByPattern(text, byPattern)) << "[" << text << "]";
        if (iso) {
            ASSERT_EQ(byHand, byPattern) << "[" << text << "]";
        }
        // The bools add 0 or 1 each, so read counts successes over both readers, up to twice the
        // number of texts.
        read += rfc + iso;
    }
    // Most near misses are still dates: the comparison covers both ways of reading.
    EXPECT_GT(read, static_cast<int>(texts.size()) / 4);
}

// The text is 4 << 20 = 4194304 bytes. Every third byte is a space, leaving runs like " 11 11 11"
// that look like date parts.
TEST(FeedDate, HugeDateTextsAreCheap) {
    // Megabytes of digits and separators must not make a pattern search run for long.
    std::string text(4 << 20, '1');
    for (std::size_t i = 0; i < text.size(); i += 3)
        text[i] = ' ';
    const UnixTime32 before = CurrentUnixTime();
    // Unreadable noise gives the current time, which is at least `before`.
    EXPECT_GE(ParseAnyDate(text), before);
    // The 2004 instant is far below `before`, so this passes only if the whole text is refused. A
    // valid date at the end does not make leading noise readable.
    EXPECT_GE(ParseRfc822Date(text + " 07 Aug 2004 10:20:30 GMT"), before);
}

} // namespace
