#include "columns/FeedDate.h"

#include "foundation/DateTime.h"
#include "foundation/LocalTime.h"
#include "foundation/RegExp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Dates are a few dozen bytes; a hostile feed can send megabytes in a date element, and only
// the head of it is searched so that no pattern runs over the whole text.
const std::size_t kMaxDateText = 256;

struct DatePatterns {
    // Day, month name, year, hour, minute, second (optional), zone (optional). The day name
    // and its comma are left to the search: the first match starts at the day of the month.
    CRegExp rfc822{"{[0-9]+}[- \t]+{[A-Za-z]+}[- \t]+{[0-9]+}[ \t]+{[0-9]+}:{[0-9]+}(:{[0-9]+})?"
                   "([ \t]*{[A-Za-z]+|[-+][0-9][0-9]:?[0-9][0-9]})?"};
    // Year, month, day, then optionally hour, minute, second (fraction skipped) and zone.
    CRegExp iso8601{"{[0-9]+}-{[0-9]+}-{[0-9]+}([Tt \t]+{[0-9]+}:{[0-9]+}(:{[0-9]+}(\\.[0-9]*)?)?"
                    "[ \t]*{[Zz]|[-+][0-9][0-9](:?[0-9][0-9])?}?)?"};
    // Year, month, day, then optionally hour and minute in brackets.
    CRegExp dotted{"\\[?{[0-9]+}\\.{[0-9]+}\\.{[0-9]+}(\\b{[0-9]+}:{[0-9]+}\\])?"};
};

const DatePatterns& Patterns() {
    static const DatePatterns patterns;
    return patterns;
}

// Built before main, so that no worker is the first to touch them.
[[maybe_unused]] const bool g_patternsBuilt = (InitDatePatterns(), true);

struct DateFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasZone = false;
    int zoneSeconds = 0; // east of UTC
};

// A decimal group; an empty group reads as 0. More digits than any date field needs is no
// date at all.
bool ReadNumber(const std::string& text, const RegExpMatch& match, std::size_t group, int& out) {
    out = 0;
    if (group >= match.groups.size() || match.groups[group].first < 0)
        return true;
    const std::size_t begin = static_cast<std::size_t>(match.groups[group].first);
    const std::size_t end = static_cast<std::size_t>(match.groups[group].second);
    if (end - begin > 6)
        return false;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool EqualsNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != b[i])
            return false;
    }
    return true;
}

int MonthOfName(const std::string& name) {
    static const char* const kShort[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    static const char* const kLong[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    for (int i = 0; i < 12; ++i) {
        if (EqualsNoCase(name, kShort[i]) || EqualsNoCase(name, kLong[i]))
            return i + 1;
    }
    // "Sept" is common enough in real feeds to be worth reading.
    if (EqualsNoCase(name, "sept"))
        return 9;
    return 0;
}

// Reads a zone: a name, "Z", or a numeric offset "+hh", "+hhmm" or "+hh:mm".
bool ReadZone(const std::string& zone, DateFields& f) {
    if (zone.empty())
        return true;
    f.hasZone = true;
    f.zoneSeconds = 0;
    if (zone[0] == '+' || zone[0] == '-') {
        std::string digits;
        for (char c : zone.substr(1)) {
            if (c != ':')
                digits += c;
        }
        if (digits.size() != 2 && digits.size() != 4)
            return false;
        const int hours = (digits[0] - '0') * 10 + (digits[1] - '0');
        const int minutes = digits.size() == 4 ? (digits[2] - '0') * 10 + (digits[3] - '0') : 0;
        if (hours > 23 || minutes > 59)
            return false;
        f.zoneSeconds = (zone[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
        return true;
    }
    static const struct {
        const char* name;
        int hours;
    } kNames[] = {{"z", 0},    {"gmt", 0},  {"ut", 0},   {"utc", 0},  {"est", -5}, {"edt", -4},
                  {"cst", -6}, {"cdt", -5}, {"mst", -7}, {"mdt", -6}, {"pst", -8}, {"pdt", -7}};
    for (const auto& entry : kNames) {
        if (EqualsNoCase(zone, entry.name)) {
            f.zoneSeconds = entry.hours * 3600;
            return true;
        }
    }
    // A zone name we do not know still says the time is not local; the mail standards read
    // it as UTC.
    return true;
}

int FullYear(int year) {
    if (year < 50)
        return year + 2000;
    if (year < 1000)
        return year + 1900;
    return year;
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::int64_t UtcSeconds(const DateFields& f) {
    return DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
}

bool ToTime(DateFields f, UnixTime32& time) {
    f.year = FullYear(f.year);
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 24 || f.minute > 59 ||
        f.second > 60 || f.year > 9999)
        return false;
    if (f.hasZone) {
        time = ToUnixTime32(UtcSeconds(f) - f.zoneSeconds);
        return true;
    }
    std::tm fields{};
    fields.tm_year = f.year - 1900;
    fields.tm_mon = f.month - 1;
    fields.tm_mday = f.day;
    fields.tm_hour = f.hour;
    fields.tm_min = f.minute;
    fields.tm_sec = f.second;
    fields.tm_isdst = -1;
    std::int64_t seconds = 0;
    // Some runtimes cannot form local times before 1970; such a date is still far better
    // read as UTC than replaced by the current time.
    if (!LocalCalendarTime(fields, seconds))
        seconds = UtcSeconds(f);
    time = ToUnixTime32(seconds);
    return true;
}

bool Search(const CRegExp& pattern, const std::string& text, std::string& head,
            RegExpMatch& match) {
    head.assign(text, 0, kMaxDateText);
    return pattern.Match(head, match) == RegExpStatus::Matched;
}

bool ReadRfc822(const std::string& text, UnixTime32& time) {
    std::string head;
    RegExpMatch m;
    if (!Search(Patterns().rfc822, text, head, m))
        return false;
    DateFields f;
    f.month = MonthOfName(m.Group(head, 1));
    return ReadNumber(head, m, 0, f.day) && ReadNumber(head, m, 2, f.year) &&
           ReadNumber(head, m, 3, f.hour) && ReadNumber(head, m, 4, f.minute) &&
           ReadNumber(head, m, 5, f.second) && ReadZone(m.Group(head, 6), f) && ToTime(f, time);
}

bool ReadIso8601(const std::string& text, UnixTime32& time) {
    std::string head;
    RegExpMatch m;
    if (!Search(Patterns().iso8601, text, head, m))
        return false;
    DateFields f;
    return ReadNumber(head, m, 0, f.year) && ReadNumber(head, m, 1, f.month) &&
           ReadNumber(head, m, 2, f.day) && ReadNumber(head, m, 3, f.hour) &&
           ReadNumber(head, m, 4, f.minute) && ReadNumber(head, m, 5, f.second) &&
           ReadZone(m.Group(head, 6), f) && ToTime(f, time);
}

bool ReadDotted(const std::string& text, UnixTime32& time) {
    std::string head;
    RegExpMatch m;
    if (!Search(Patterns().dotted, text, head, m))
        return false;
    DateFields f;
    return ReadNumber(head, m, 0, f.year) && ReadNumber(head, m, 1, f.month) &&
           ReadNumber(head, m, 2, f.day) && ReadNumber(head, m, 3, f.hour) &&
           ReadNumber(head, m, 4, f.minute) && ToTime(f, time);
}

bool OrNow(bool read, UnixTime32& time) {
    if (!read)
        time = CurrentUnixTime();
    return read;
}

} // namespace

void InitDatePatterns() {
    Patterns();
}

bool ParseRfc822Date(const std::string& text, UnixTime32& time) {
    return OrNow(ReadRfc822(text, time), time);
}

bool ParseIso8601Date(const std::string& text, UnixTime32& time) {
    return OrNow(ReadIso8601(text, time), time);
}

bool ParseAnyDate(const std::string& text, UnixTime32& time) {
    return OrNow(ReadDotted(text, time) || ReadIso8601(text, time) || ReadRfc822(text, time), time);
}

UnixTime32 ParseRfc822Date(const std::string& text) {
    UnixTime32 time = 0;
    ParseRfc822Date(text, time);
    return time;
}

UnixTime32 ParseIso8601Date(const std::string& text) {
    UnixTime32 time = 0;
    ParseIso8601Date(text, time);
    return time;
}

UnixTime32 ParseAnyDate(const std::string& text) {
    UnixTime32 time = 0;
    ParseAnyDate(text, time);
    return time;
}
