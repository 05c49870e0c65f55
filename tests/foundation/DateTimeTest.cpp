/*
 * Exercises date and time formatting and parsing over the numbered format codes 0 to 9, the
 * twelve-hour clock, duration text, day and month names, calendar normalisation and clamping, the
 * local time zone, and a separator-based tokenizer. ParseDateTime reports success as a bool and
 * writes the time through an out parameter. On failure it falls back to the current time, so
 * several checks compare against now within a window. MakeTime builds UnixTime32 seconds from
 * calendar fields and follows the local zone.
 */
#include "foundation/DateTime.h"
#include "foundation/Tokenizer.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const UnixTime32 kSample = 1078671845; // 2004-03-07 15:04:05 UTC

// True when t lies within five seconds either side of the current time, the window for results
// that fall back to now.
bool NearNow(UnixTime32 t) {
    UnixTime32 now = CurrentUnixTime();
    return t >= now - 5 && t <= now + 5;
}

TEST(DateTime, FormatsEveryCode) {
    const char* expected[] = {
        "03/07/04",   "07/03/04", "04/03/07",    "03/07/2004",        "07/03/2004",
        "2004/03/07", "15:04:05", "03:04:05 PM", "03/07/04 15:04:05", "03/07/2004 03:04:05 PM"};
    ASSERT_EQ(MakeTime(2004, 3, 7, 15, 4, 5), kSample);
    // A zero time formats as "not define" under every code instead of as the epoch date.
    for (int code = 0; code <= 9; ++code) {
        EXPECT_EQ(FormatDateTime(kSample, code), expected[code]) << code;
        EXPECT_EQ(FormatDateTime(0, code), "not define") << code;
    }
    // Codes outside 0 to 9 give an empty string.
    EXPECT_EQ(FormatDateTime(kSample, 10), "");
    EXPECT_EQ(FormatDateTime(kSample, -1), "");
}

TEST(DateTime, EveryDateCodeRoundTrips) {
    const UnixTime32 times[] = {
        MakeTime(2004, 3, 7, 15, 4, 5),   MakeTime(2000, 1, 1, 0, 0, 0),
        MakeTime(2012, 2, 29, 12, 0, 0),  MakeTime(2037, 12, 31, 23, 59, 59),
        MakeTime(2009, 10, 11, 0, 30, 1),
    };
    for (UnixTime32 t : times) {
        // Date-only codes drop the time of day, so their round trip lands on midnight. For
        // example, a time 3600 s past midnight loses those 3600 s.
        const UnixTime32 midnight = t - t % 86400;
        for (int code = 0; code <= 9; ++code) {
            // Codes 6 and 7 hold only a time of day, such as "15:04:05", so there is no date to
            // parse back.
            if (code == 6 || code == 7)
                continue;
            UnixTime32 back = 0;
            EXPECT_TRUE(ParseDateTime(FormatDateTime(t, code), code, back)) << code;
            // Codes 8 and 9 carry both date and time, so they must return t exactly. The other
            // codes return the midnight.
            EXPECT_EQ(back, code >= 8 ? t : midnight) << FormatDateTime(t, code) << " " << code;
        }
    }
}

TEST(DateTime, TwelveHourClockMidnightAndNoon) {
    struct Case {
        int hour, minute;
        const char* clock;
    };
    const Case cases[] = {
        {0, 0, "12:00:00 AM"},   {0, 30, "12:30:00 AM"},  {1, 0, "01:00:00 AM"},
        {11, 59, "11:59:00 AM"}, {12, 0, "12:00:00 PM"},  {12, 30, "12:30:00 PM"},
        {13, 0, "01:00:00 PM"},  {23, 59, "11:59:00 PM"},
    };
    for (const auto& c : cases) {
        // Seconds since midnight. For example, 12:30 is 12*3600 + 30*60 = 45000.
        const int seconds = c.hour * 3600 + c.minute * 60;
        EXPECT_EQ(FormatTimeOfDay(seconds, 7), c.clock);
        const UnixTime32 t = MakeTime(2010, 6, 15, c.hour, c.minute, 0);
        const std::string text = FormatDateTime(t, 9);
        EXPECT_EQ(text, std::string("06/15/2010 ") + c.clock);
        // Hour 0 prints as 12 AM and hour 12 as 12 PM, so parsing must map "12 ... AM" back to
        // hour 0 and "12 ... PM" to hour 12.
        EXPECT_EQ(ParseDateParts(text, 9), t) << text;
    }
    // Lower-case markers written by hand are read too.
    EXPECT_EQ(ParseDateParts("06/15/2010 12:05:00 am", 9), MakeTime(2010, 6, 15, 0, 5, 0));
    EXPECT_EQ(ParseDateParts("06/15/2010 07:05:00 pm", 9), MakeTime(2010, 6, 15, 19, 5, 0));
}

TEST(DateTime, ParseFallsBackToNow) {
    // Code 0 accepts single-digit month and day, and code 5 tolerates runs of separators and
    // surrounding spaces.
    EXPECT_EQ(ParseDateParts("03/07/04", 0), MakeTime(2004, 3, 7, 0, 0, 0));
    EXPECT_EQ(ParseDateParts("3/7/04", 0), MakeTime(2004, 3, 7, 0, 0, 0));
    EXPECT_EQ(ParseDateParts("  2004//03 07 ", 5), MakeTime(2004, 3, 7, 0, 0, 0));
    UnixTime32 t = 0;
    // Each pair must fail: missing fields, a time-only code, a time cut short, a missing AM/PM
    // marker, the "not define" text, and the unknown code 11. In every case t is still set to
    // about now.
    for (auto c : {std::make_pair("03/07", 0), std::make_pair("15:04:05", 6),
                   std::make_pair("03:04:05 PM", 7), std::make_pair("03/07/04 15:04", 8),
                   std::make_pair("03/07/2004 03:04:05", 9), std::make_pair("not define", 3),
                   std::make_pair("03/07/04", 11)}) {
        EXPECT_FALSE(ParseDateTime(c.first, c.second, t)) << c.first;
        EXPECT_TRUE(NearNow(t)) << c.first;
    }
    // Absurd fields neither overflow nor wrap around.
    EXPECT_FALSE(ParseDateTime("99999999999/99999999999/99999999999", 0, t));
    EXPECT_TRUE(NearNow(t));
}

TEST(DateTime, TimeOfDayAndDuration) {
    // 5400 s is 1 h 30 min, so it formats as "01:30:00". Code 8 is not accepted here and gives an
    // empty string. Negative seconds clamp to midnight.
    EXPECT_EQ(FormatTimeOfDay(5400, 6), "01:30:00");
    EXPECT_EQ(FormatTimeOfDay(86399, 6), "23:59:59");
    EXPECT_EQ(FormatTimeOfDay(5400, 8), "");
    EXPECT_EQ(FormatTimeOfDay(-5, 6), "00:00:00");
    // The colon form is h:m:s. The word form takes hr, min and sec in any case, so "1 HR 5 Sec" is
    // 3600 + 5 = 3605. Unknown units such as days, a bare number, and an h:m form add nothing. An
    // oversized value saturates at 0x7FFFFFFF.
    const std::pair<const char*, int> durations[] = {
        {"01:30:00", 5400},           {"2 hr 30 min", 9000}, {"45", 0}, {"1 HR 5 Sec", 3605},
        {"3 days 2 min", 120},        {"1:30", 0},           {"", 0},   {"10 min 7", 600},
        {"99999999:0:0", 0x7FFFFFFF},
    };
    for (const auto& d : durations)
        EXPECT_EQ(ParseDuration(d.first), d.second) << d.first;
    for (int s : {0, 59, 3600, 5400, 86399})
        EXPECT_EQ(ParseDuration(FormatTimeOfDay(s, 6)), s);
    // MinutesOfSeconds gives the minutes within the hour, not the total: 5400 s is 90 min and
    // gives 30, and 7199 gives 59.
    EXPECT_EQ(MinutesOfSeconds(5400), 30);
    EXPECT_EQ(MinutesOfSeconds(7199), 59);
}

TEST(DateTime, NamesAndFields) {
    EXPECT_EQ(GetDayName(0), "Sun");
    EXPECT_EQ(GetDayName(6), "Sat");
    // Indexes outside the day and month ranges give "error".
    EXPECT_EQ(GetDayName(-1), "error");
    EXPECT_EQ(GetDayName(7), "error");
    EXPECT_EQ(GetMonthName(0), "Jan");
    EXPECT_EQ(GetMonthName(11), "Dec");
    EXPECT_EQ(GetMonthName(12), "error");
    EXPECT_EQ(GetYear(kSample), 2004);
    // The calendar conversion normalises out-of-range fields.
    EXPECT_EQ(MakeTime(2004, 3, 6, 24, 0, 0), MakeTime(2004, 3, 7, 0, 0, 0));
    EXPECT_EQ(MakeTime(2004, 13, 1, 0, 0, 0), MakeTime(2005, 1, 1, 0, 0, 0));
    // Past the 32-bit range: clamped, never wrapped.
    EXPECT_EQ(MakeTime(2100, 1, 1, 0, 0, 0), INT32_MAX);
    UnixTime32 now = 0;
    // CurrentUnixTime also has a form that fills an out parameter.
    CurrentUnixTime(now);
    EXPECT_TRUE(NearNow(now));
}

TEST(DateTime, LocalZoneIsUsed) {
    // With this zone set, both MakeTime and FormatDateTime read fields as local time, not UTC.
    TestSupport::ZoneScope zone("EST5EDT");
    // Winter: UTC-5; summer: UTC-4.
    EXPECT_EQ(MakeTime(2004, 3, 7, 15, 4, 5), kSample + 5 * 3600);
    // 8:00 local in July at UTC-4 is 12:00 UTC.
    EXPECT_EQ(MakeTime(2004, 7, 7, 8, 0, 0), 1089201600);
    EXPECT_EQ(FormatDateTime(kSample, 8), "03/07/04 10:04:05");
    EXPECT_EQ(FormatDateTime(1089201600, 6), "08:00:00"); // 2004-07-07 12:00 UTC
}

TEST(Tokenizer, SkipsRunsOfSeparators) {
    // Any of '/', ' ' and ':' separates tokens, and a run of them counts as one, so "//a / b::c "
    // yields a, b and c. Index 2 is "c", and index 3 is past the end and fails.
    Tokenizer tokens("//a / b::c ", "/ :");
    ASSERT_EQ(tokens.Count(), 3u);
    std::string token;
    EXPECT_TRUE(tokens.GetToken(2, token));
    EXPECT_EQ(token, "c");
    EXPECT_FALSE(tokens.GetToken(3, token));
    EXPECT_EQ(Tokenizer("", "/").Count(), 0u);
    EXPECT_EQ(Tokenizer("///", "/").Count(), 0u);
}

} // namespace
