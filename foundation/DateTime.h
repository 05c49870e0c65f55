#pragma once
// Points in time as texts: the settings' date-format codes, times of day, durations and the
// English day and month abbreviations of HTTP dates. Calendar fields are local time.
#include "foundation/UnixTime.h"

#include <string>

// The settings' date-format codes.
enum DateFormat {
    DateFormatMDY2 = 0,       // 03/07/04
    DateFormatDMY2 = 1,       // 07/03/04
    DateFormatY2MD = 2,       // 04/03/07
    DateFormatMDY = 3,        // 03/07/2004
    DateFormatDMY = 4,        // 07/03/2004
    DateFormatYMD = 5,        // 2004/03/07
    DateFormatTime24 = 6,     // 15:04:05
    DateFormatTime12 = 7,     // 03:04:05 PM
    DateFormatMDY2Time24 = 8, // 03/07/04 15:04:05
    DateFormatMDYTime12 = 9,  // 03/07/2004 03:04:05 PM
};

// A time of 0 gives "not define"; a code outside 0 to 9, or a time the runtime cannot
// convert (before 1970), gives an empty text. The 12-hour forms write midnight as 12 AM and
// noon as 12 PM.
std::string FormatDateTime(UnixTime32 time, int code);
// Reads a text written with a date code (codes 0 to 5, 8 and 9); the current time when the
// text has too few fields, for codes 6 and 7, or when the fields form no time.
UnixTime32 ParseDateParts(const std::string& text, int code);
// As ParseDateParts; false when the current time was substituted.
bool ParseDateTime(const std::string& text, int code, UnixTime32& time);
// Seconds since midnight as "hh:mm:ss" (code 6) or "hh:mm:ss AM"/"PM" (code 7); other codes
// give an empty text. Negative counts are written as 0.
std::string FormatTimeOfDay(int seconds, int code);
// "hh:mm:ss" or pairs of number and unit ("2 hr 30 min", units hr, min, sec in any case).
int ParseDuration(const std::string& text);
// The minutes within the hour of a count of seconds.
int MinutesOfSeconds(int seconds);
// "Sun" to "Sat" for 0 to 6 and "Jan" to "Dec" for 0 to 11; "error" otherwise.
std::string GetDayName(int index);
std::string GetMonthName(int index);
// The local time of the fields (month 1-12; out-of-range fields are normalised; dst -1 leaves
// daylight saving to the system), clamped to the 32-bit range; the current time when the
// runtime cannot form it.
UnixTime32 MakeTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
void CurrentUnixTime(UnixTime32& out);
UnixTime32 CurrentUnixTime();
// The local calendar year of the time (0 when it cannot be converted).
int GetYear(UnixTime32 time);
