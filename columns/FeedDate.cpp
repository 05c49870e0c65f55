#include "columns/FeedDate.h"

#include "foundation/DateTime.h"
#include "foundation/LocalTime.h"
#include "foundation/RegExp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The texts of a pattern's groups, empty for a group that took no part. The hand readers
// below fill them as the patterns would.
struct DateGroups {
    std::string_view group[7];
};

// A decimal group; an empty group reads as 0. More digits than any date field needs is no
// date at all.
bool ReadNumber(std::string_view digits, int& out) {
    out = 0;
    if (digits.size() > 6)
        return false;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool EqualsNoCase(std::string_view a, const char* b) {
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

int MonthOfName(std::string_view name) {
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
bool ReadZone(std::string_view zone, DateFields& f) {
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

// The first match of the pattern in the head of the text, its groups as texts of `head`.
bool Search(const CRegExp& pattern, std::string_view text, std::string& head, DateGroups& groups) {
    head.assign(text.substr(0, kMaxDateText));
    RegExpMatch match;
    if (pattern.Match(head, match) != RegExpStatus::Matched)
        return false;
    for (std::size_t g = 0; g < match.groups.size() && g < 7; ++g) {
        if (match.groups[g].first >= 0) {
            const std::size_t begin = static_cast<std::size_t>(match.groups[g].first);
            const std::size_t end = static_cast<std::size_t>(match.groups[g].second);
            groups.group[g] = std::string_view(head).substr(begin, end - begin);
        }
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlankOrBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads what the hand readers take apart: a cursor over the text that fails as soon as the
// text leaves the shape being read.
class DateCursor {
public:
    explicit DateCursor(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_at == m_text.size(); }
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void SkipBlanks() {
        while (m_at < m_text.size() && IsBlankOrBreak(m_text[m_at]))
            ++m_at;
    }
    bool Take(char c) {
        if (Peek() != c || AtEnd())
            return false;
        ++m_at;
        return true;
    }
    // A run of min to max bytes of the class, not followed by another of the class.
    template <class Class>
    bool Run(Class is, std::size_t min, std::size_t max, std::string_view& out) {
        const std::size_t begin = m_at;
        while (m_at < m_text.size() && is(m_text[m_at]))
            ++m_at;
        const std::size_t length = m_at - begin;
        out = m_text.substr(begin, length);
        return length >= min && length <= max;
    }
    bool Digits(std::size_t min, std::size_t max, std::string_view& out) {
        return Run(IsDigit, min, max, out);
    }
    // The rest of the text is blanks and line breaks only.
    bool EndsHere() {
        SkipBlanks();
        return AtEnd();
    }
    std::string_view From(std::size_t begin) const { return m_text.substr(begin, m_at - begin); }
    std::size_t At() const { return m_at; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// "+hhmm", "+hh:mm" (or with "-") at the cursor, as the RFC 822 pattern reads a numeric zone.
bool ReadRfc822Offset(DateCursor& at, std::string_view& zone) {
    const std::size_t begin = at.At();
    std::string_view digits;
    if (!(at.Take('+') || at.Take('-')) || !at.Digits(2, 4, digits))
        return false;
    if (digits.size() == 2 && !(at.Take(':') && at.Digits(2, 2, digits)))
        return false;
    if (digits.size() == 3)
        return false;
    zone = at.From(begin);
    return true;
}

// The usual shape of an RSS date, read by hand: "[Sat, ]07 Dec 2026 10:20[:30][ zone]" with
// single blanks, a zone name or a numeric offset, nothing after it but blanks. Fills the groups
// as the RFC 822 pattern would; false for any other shape, which the pattern then reads.
bool ScanRfc822(std::string_view text, DateGroups& g) {
    if (text.size() > kMaxDateText)
        return false;
    DateCursor at(text);
    at.SkipBlanks();
    std::string_view dayName;
    if (IsLetter(at.Peek()) && !(at.Run(IsLetter, 1, 9, dayName) && at.Take(',') && at.Take(' ')))
        return false;
    if (!(at.Digits(1, 2, g.group[0]) && at.Take(' ') && at.Run(IsLetter, 3, 9, g.group[1]) &&
          at.Take(' ') && at.Digits(2, 4, g.group[2]) && at.Take(' ') &&
          at.Digits(1, 2, g.group[3]) && at.Take(':') && at.Digits(2, 2, g.group[4])))
        return false;
    if (at.Peek() == ':' && !(at.Take(':') && at.Digits(2, 2, g.group[5])))
        return false;
    if (at.Peek() == ' ') {
        at.Take(' ');
        if (IsLetter(at.Peek())) {
            if (!at.Run(IsLetter, 1, 5, g.group[6]))
                return false;
        } else if (at.Peek() == '+' || at.Peek() == '-') {
            if (!ReadRfc822Offset(at, g.group[6]))
                return false;
        }
    }
    return at.EndsHere();
}

// The usual shapes of an ISO 8601 date, read by hand: "2026-12-07[Thh:mm[:ss[.fraction]][zone]]",
// the zone "Z" or a numeric offset right after the time, nothing after it but blanks. Fills the
// groups as the ISO 8601 pattern would; false for any other shape.
bool ScanIso8601(std::string_view text, DateGroups& g) {
    if (text.size() > kMaxDateText)
        return false;
    DateCursor at(text);
    at.SkipBlanks();
    if (!(at.Digits(4, 4, g.group[0]) && at.Take('-') && at.Digits(2, 2, g.group[1]) &&
          at.Take('-') && at.Digits(2, 2, g.group[2])))
        return false;
    if (at.Peek() != 'T' && at.Peek() != 't' && at.Peek() != ' ')
        return at.EndsHere();
    const std::size_t beforeTime = at.At();
    at.Take(at.Peek());
    if (!IsDigit(at.Peek())) {
        // A date with blanks after it, or a shape the pattern reads.
        DateCursor rest(text.substr(beforeTime));
        return rest.EndsHere();
    }
    if (!(at.Digits(2, 2, g.group[3]) && at.Take(':') && at.Digits(2, 2, g.group[4])))
        return false;
    if (at.Peek() == ':') {
        std::string_view fraction;
        if (!(at.Take(':') && at.Digits(2, 2, g.group[5])))
            return false;
        if (at.Take('.'))
            at.Digits(0, 64, fraction);
    }
    const std::size_t zoneBegin = at.At();
    if (at.Take('Z') || at.Take('z')) {
        g.group[6] = at.From(zoneBegin);
    } else if (at.Take('+') || at.Take('-')) {
        std::string_view digits;
        if (!at.Digits(2, 4, digits))
            return false;
        if (digits.size() == 2 && at.Take(':') && !at.Digits(2, 2, digits))
            return false;
        if (digits.size() == 3)
            return false;
        g.group[6] = at.From(zoneBegin);
    }
    return at.EndsHere();
}

bool Rfc822Time(const DateGroups& g, UnixTime32& time) {
    DateFields f;
    f.month = MonthOfName(g.group[1]);
    return ReadNumber(g.group[0], f.day) && ReadNumber(g.group[2], f.year) &&
           ReadNumber(g.group[3], f.hour) && ReadNumber(g.group[4], f.minute) &&
           ReadNumber(g.group[5], f.second) && ReadZone(g.group[6], f) && ToTime(f, time);
}

// Year, month, day, hour, minute, then (ISO 8601 only) second and zone.
bool NumericTime(const DateGroups& g, UnixTime32& time) {
    DateFields f;
    return ReadNumber(g.group[0], f.year) && ReadNumber(g.group[1], f.month) &&
           ReadNumber(g.group[2], f.day) && ReadNumber(g.group[3], f.hour) &&
           ReadNumber(g.group[4], f.minute) && ReadNumber(g.group[5], f.second) &&
           ReadZone(g.group[6], f) && ToTime(f, time);
}

bool ReadRfc822(std::string_view text, UnixTime32& time) {
    DateGroups groups;
    if (ScanRfc822(text, groups))
        return Rfc822Time(groups, time);
    std::string head;
    DateGroups matched;
    return Search(Patterns().rfc822, text, head, matched) && Rfc822Time(matched, time);
}

bool ReadIso8601(std::string_view text, UnixTime32& time) {
    DateGroups groups;
    if (ScanIso8601(text, groups))
        return NumericTime(groups, time);
    std::string head;
    DateGroups matched;
    return Search(Patterns().iso8601, text, head, matched) && NumericTime(matched, time);
}

bool ReadDotted(std::string_view text, UnixTime32& time) {
    std::string head;
    DateGroups groups;
    return Search(Patterns().dotted, text, head, groups) && NumericTime(groups, time);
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

bool ParseRfc822Date(std::string_view text, UnixTime32& time) {
    return OrNow(ReadRfc822(text, time), time);
}

bool ParseIso8601Date(std::string_view text, UnixTime32& time) {
    return OrNow(ReadIso8601(text, time), time);
}

bool ParseRfc822DateByPattern(std::string_view text, UnixTime32& time) {
    std::string head;
    DateGroups groups;
    return OrNow(Search(Patterns().rfc822, text, head, groups) && Rfc822Time(groups, time), time);
}

bool ParseIso8601DateByPattern(std::string_view text, UnixTime32& time) {
    std::string head;
    DateGroups groups;
    return OrNow(Search(Patterns().iso8601, text, head, groups) && NumericTime(groups, time), time);
}

bool ParseAnyDate(std::string_view text, UnixTime32& time) {
    return OrNow(ReadDotted(text, time) || ReadIso8601(text, time) || ReadRfc822(text, time), time);
}

UnixTime32 ParseRfc822Date(std::string_view text) {
    UnixTime32 time = 0;
    ParseRfc822Date(text, time);
    return time;
}

UnixTime32 ParseIso8601Date(std::string_view text) {
    UnixTime32 time = 0;
    ParseIso8601Date(text, time);
    return time;
}

UnixTime32 ParseAnyDate(std::string_view text) {
    UnixTime32 time = 0;
    ParseAnyDate(text, time);
    return time;
}
