/*
 * Converts between 32-bit Unix times and the date-format codes' texts, and between durations and
 * texts. Formatting goes through LocalCalendarFields into a std::tm. Parsing splits the text with
 * Tokenizer, fills a std::tm and turns it back with LocalCalendarTime. Any numeric field goes
 * through Number, which clamps it so the later arithmetic stays in range. When a parse cannot form
 * a time, the current time is used instead.
 */
#include "foundation/DateTime.h"

#include "foundation/LocalTime.h"
#include "foundation/Tokenizer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Hour 0 is 12 AM, 12 is 12 PM.
void To12Hour(int hour24, int& hour12, const char*& marker) {
    // For example, 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM.
    marker = hour24 % 24 < 12 ? "AM" : "PM";
    hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
}

int From12Hour(int hour12, const std::string& marker) {
    // With a marker that is neither AM nor PM, the hour is kept as written. 12 AM gives 0, 12 PM
    // gives 12, and 3 PM gives 15.
    bool pm = marker == "PM" || marker == "pm";
    bool am = marker == "AM" || marker == "am";
    if (hour12 == 12 && (am || pm))
        return pm ? 12 : 0;
    return pm ? hour12 + 12 : hour12;
}

std::string Format(const char* format, int a, int b, int c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

std::string FormatClock12(int hour24, int minute, int second) {
    int hour12 = 0;
    const char* marker = "";
    To12Hour(hour24, hour12, marker);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d %s", hour12, minute, second, marker);
    return buffer;
}

// A decimal field as atoi reads it (a non-number is 0), bounded so that the arithmetic on
// calendar fields cannot overflow.
int Number(const std::string& token) {
    // strtol stops at the first non-digit, so "07x" gives 7 and "x" gives 0.
    long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > 1000000)
        return 1000000;
    if (value < -1000000)
        return -1000000;
    return static_cast<int>(value);
}

int Number(const Tokenizer& tokens, std::size_t index) {
    std::string token;
    tokens.GetToken(index, token);
    return Number(token);
}

} // namespace

std::string FormatDateTime(UnixTime32 time, int code) {
    // This is checked before the code, so time 0 with any code gives "not define".
    if (time == 0)
        return "not define";
    std::tm f{};
    if (code < 0 || code > 9 || time < 0 || !LocalCalendarFields(time, f))
        return std::string();
    const int year = f.tm_year + 1900, month = f.tm_mon + 1, day = f.tm_mday;
    // 2004 gives 4, printed as "04".
    const int year2 = year % 100;
    switch (code) {
    case 0:
        return Format("%02d/%02d/%02d", month, day, year2);
    case 1:
        return Format("%02d/%02d/%02d", day, month, year2);
    case 2:
        return Format("%02d/%02d/%02d", year2, month, day);
    case 3:
        return Format("%02d/%02d/%04d", month, day, year);
    case 4:
        return Format("%02d/%02d/%04d", day, month, year);
    case 5:
        return Format("%04d/%02d/%02d", year, month, day);
    case 6:
        return Format("%02d:%02d:%02d", f.tm_hour, f.tm_min, f.tm_sec);
    case 7:
        return FormatClock12(f.tm_hour, f.tm_min, f.tm_sec);
    case 8:
        // Codes 8 and 9 join a date form and a clock form with one space.
        return FormatDateTime(time, 0) + " " + FormatDateTime(time, 6);
    default:
        return FormatDateTime(time, 3) + " " + FormatDateTime(time, 7);
    }
}

bool ParseDateTime(const std::string& text, int code, UnixTime32& time) {
    Tokenizer tokens(text, "/ :");
    // Date codes need three fields. Code 8 needs six, and code 9 needs seven, the last being the
    // AM/PM marker. Codes 6, 7 and any other code give 0 here, which means failure.
    const std::size_t needed = code >= 0 && code <= 5 ? 3 : code == 8 ? 6 : code == 9 ? 7 : 0;
    if (needed == 0 || tokens.Count() < needed) {
        time = CurrentUnixTime();
        return false;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    switch (code) {
    case 0:
    case 3:
    case 8:
    case 9:
        month = Number(tokens, 0), day = Number(tokens, 1), year = Number(tokens, 2);
        break;
    case 1:
    case 4:
        day = Number(tokens, 0), month = Number(tokens, 1), year = Number(tokens, 2);
        break;
    default: // 2 and 5
        year = Number(tokens, 0), month = Number(tokens, 1), day = Number(tokens, 2);
        break;
    }
    // The two-digit-year codes read "04" as 2004, so these texts only reach years 2000 to 2099.
    if (code == 0 || code == 1 || code == 2 || code == 8)
        year += 2000;
    if (code == 8 || code == 9) {
        hour = Number(tokens, 3), minute = Number(tokens, 4), second = Number(tokens, 5);
    }
    if (code == 9) {
        std::string marker;
        tokens.GetToken(6, marker);
        hour = From12Hour(hour, marker);
    }
    std::tm f{};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    f.tm_isdst = -1;
    std::int64_t seconds = 0;
    // Times before 1970 count as failures, like times the runtime rejects.
    if (!LocalCalendarTime(f, seconds) || seconds < 0) {
        time = CurrentUnixTime();
        return false;
    }
    time = ToUnixTime32(seconds);
    return true;
}

UnixTime32 ParseDateParts(const std::string& text, int code) {
    UnixTime32 time = 0;
    // The flag is dropped: time is set on both paths, to the parsed value or to the current time.
    ParseDateTime(text, code, time);
    return time;
}

std::string FormatTimeOfDay(int seconds, int code) {
    if (seconds < 0)
        seconds = 0;
    // Hours are not wrapped at 24, so 90000 seconds gives "25:00:00" with code 6.
    const int hours = seconds / 3600, minutes = MinutesOfSeconds(seconds), secs = seconds % 60;
    if (code == 6)
        return Format("%02d:%02d:%02d", hours, minutes, secs);
    if (code == 7)
        return FormatClock12(hours, minutes, secs);
    return std::string();
}

int ParseDuration(const std::string& text) {
    long long hours = 0, minutes = 0, seconds = 0;
    Tokenizer words(text, " ");
    // With several words, they are read as number-unit pairs: "2 hr 30 min" gives 2*3600 + 30*60 =
    // 9000. A unit given twice keeps its last value, and unknown units and a trailing odd word are
    // ignored.
    if (words.Count() > 1) {
        for (std::size_t i = 0; i + 1 < words.Count(); i += 2) {
            std::string number, unit;
            words.GetToken(i, number);
            words.GetToken(i + 1, unit);
            for (char& c : unit)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            long long value = Number(number);
            if (unit == "hr")
                hours = value;
            else if (unit == "min")
                minutes = value;
            else if (unit == "sec")
                seconds = value;
        }
    } else {
        Tokenizer parts(text, ":");
        // With fewer than three colon parts, the result is 0.
        if (parts.Count() >= 3) {
            hours = Number(parts, 0), minutes = Number(parts, 1), seconds = Number(parts, 2);
        }
    }
    // Each part is within ±1000000 after Number, so this sum cannot overflow a long long.
    long long total = hours * 3600 + minutes * 60 + seconds;
    // Typed durations are small; a huge one must not wrap into a negative period.
    if (total > 0x7FFFFFFF)
        return 0x7FFFFFFF;
    if (total < -0x7FFFFFFF)
        return -0x7FFFFFFF;
    return static_cast<int>(total);
}

int MinutesOfSeconds(int seconds) {
    // 3725 seconds gives 62 - 1*60 = 2.
    return (seconds / 60) - (seconds / 3600) * 60;
}

std::string GetDayName(int index) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return index >= 0 && index < 7 ? names[index] : "error";
}

std::string GetMonthName(int index) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return index >= 0 && index < 12 ? names[index] : "error";
}

UnixTime32 MakeTime(int year, int month, int day, int hour, int minute, int second, int dst) {
    std::tm f{};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    f.tm_isdst = dst;
    std::int64_t seconds = 0;
    if (!LocalCalendarTime(f, seconds) || seconds < 0)
        return CurrentUnixTime();
    return ToUnixTime32(seconds);
}

void CurrentUnixTime(UnixTime32& out) {
    out = CurrentUnixTime();
}

UnixTime32 CurrentUnixTime() {
    return ToUnixTime32(CurrentCalendarTime());
}

int GetYear(UnixTime32 time) {
    std::tm f{};
    if (time < 0 || !LocalCalendarFields(time, f))
        return 0;
    return f.tm_year + 1900;
}
